/*
 * Declares the sign-in service and the result it returns on success: both tokens plus the user
 * record. The service keeps references to the repository, the hasher and the refresh-token store,
 * which must outlive it. It owns the lockout state behind a mutex.
 */
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "auth/lockout.h"
#include "auth/passwords.h"
#include "auth/refresh_tokens.h"
#include "users/user_repository.h"

namespace zumbra::auth {

struct SignInResult {
  std::string access_token;
  std::string refresh_token;
  users::User user;
};

// Sign-in, token renewal and sign-out. Failures are thrown as ApiError with
// the answer the caller should get.
class SignInService {
 public:
  SignInService(const users::UserRepository& users, const PasswordHasher& hasher,
                RefreshTokens& refresh_tokens, LockoutPolicy lockout, std::string signing_key,
                std::int64_t access_token_seconds);

  SignInResult sign_in(const std::string& email, const std::string& password,
                       const std::string& client_address);
  std::string renew_access_token(const std::string& refresh_token);
  void sign_out(const std::string& refresh_token);

 private:
  std::string access_token_for(const users::User& user, const std::string& session_id,
                               std::int64_t now_ms) const;

  const users::UserRepository& users_;
  const PasswordHasher& hasher_;
  RefreshTokens& refresh_tokens_;
  // Guards lockout_ only; sign_in takes it around each lockout call and never while hashing.
  std::mutex lockout_mutex_;
  LoginLockout lockout_;
  std::string signing_key_;
  std::int64_t access_token_seconds_;
};

}  // namespace zumbra::auth
