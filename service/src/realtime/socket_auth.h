#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace zumbra::users {
class UserRepository;
}
namespace zumbra::auth {
class RefreshTokens;
}

namespace zumbra::realtime {

// A console allowed on the channel: it hears its own store only, until its
// access token runs out.
struct Member {
  std::string user_id;
  std::string store_id;
  std::int64_t expires_at_seconds = 0;
  std::string session_id;  // the sign-in the token belongs to
};

struct AuthRefusal {
  std::string message;  // pt-BR, shown by the client as the connect error
};

using AuthOutcome = std::variant<Member, AuthRefusal>;

// Checks the CONNECT packet's auth object ({"token": access token}) the same
// way the API checks a bearer token, including that the user still exists
// and the sign-in has not ended.
class SocketAuthenticator {
 public:
  SocketAuthenticator(std::string signing_key, const users::UserRepository& users,
                      const auth::RefreshTokens& sign_ins)
      : signing_key_(std::move(signing_key)), users_(users), sign_ins_(sign_ins) {}

  AuthOutcome authenticate(const nlohmann::json& auth, std::int64_t now_seconds) const;
  // Whether a connected console may stay: its account and sign-in are still on.
  bool still_allowed(const Member& member, std::int64_t now_ms) const;

 private:
  std::string signing_key_;
  const users::UserRepository& users_;
  const auth::RefreshTokens& sign_ins_;
};

}  // namespace zumbra::realtime
