#pragma once

#include <string>

#include "auth/roles.h"
#include "http/message.h"

namespace zumbra::users {
class UserRepository;
}

namespace zumbra::auth {

class RefreshTokens;

// Who is calling, from a verified access token whose user is still an active
// account of that store, issued for a sign-in that has not ended (signed out,
// or ended by a password change). Every store-scoped query takes store_id from here.
struct Caller {
  std::string user_id;
  std::string store_id;
  Role role = Role::kOwner;
};

class Authenticator {
 public:
  Authenticator(std::string signing_key, const users::UserRepository& users,
                const RefreshTokens& sign_ins)
      : signing_key_(std::move(signing_key)), users_(users), sign_ins_(sign_ins) {}

  // Throws the 401 ApiError when the bearer token is missing or not valid.
  Caller require(const http::HttpRequest& request) const;

 private:
  std::string signing_key_;
  const users::UserRepository& users_;
  const RefreshTokens& sign_ins_;
};

}  // namespace zumbra::auth
