#pragma once

#include <mutex>
#include <string>

#include "auth/credentials.h"
#include "auth/lockout.h"
#include "auth/passwords.h"
#include "users/user_repository.h"

namespace zumbra::auth {

// A signed-in user replacing the own password: the current one is checked,
// every other sign-in ends and the one named by its refresh token stays.
// Wrong current passwords are throttled like sign-ins, so a session left open
// on a shared counter cannot be used to guess the password.
class PasswordChange {
 public:
  PasswordChange(const users::UserRepository& users, const PasswordHasher& hasher,
                 Credentials& credentials, LockoutPolicy lockout)
      : users_(users), hasher_(hasher), credentials_(credentials), lockout_(lockout) {}

  void change(const std::string& user_id, const std::string& current_password,
              const std::string& new_password, const std::string& keep_refresh_token,
              const std::string& client_address);

 private:
  const users::UserRepository& users_;
  const PasswordHasher& hasher_;
  Credentials& credentials_;
  std::mutex lockout_mutex_;
  LoginLockout lockout_;
};

}  // namespace zumbra::auth
