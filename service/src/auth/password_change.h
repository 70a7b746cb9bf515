#pragma once

#include <string>

#include "auth/credentials.h"
#include "auth/passwords.h"
#include "users/user_repository.h"

namespace zumbra::auth {

// A signed-in user replacing the own password: the current one is checked,
// every other sign-in ends and the one named by its refresh token stays.
class PasswordChange {
 public:
  PasswordChange(const users::UserRepository& users, const PasswordHasher& hasher,
                 Credentials& credentials)
      : users_(users), hasher_(hasher), credentials_(credentials) {}

  void change(const std::string& user_id, const std::string& current_password,
              const std::string& new_password, const std::string& keep_refresh_token);

 private:
  const users::UserRepository& users_;
  const PasswordHasher& hasher_;
  Credentials& credentials_;
};

}  // namespace zumbra::auth
