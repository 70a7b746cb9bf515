/*
 * Changes a signed-in user's password after checking the current one. Wrong current passwords go
 * through a LoginLockout keyed by user id and client address. lockout_mutex_ guards each lockout
 * call and is released while the hash is verified. On success, Credentials replaces the stored
 * hash and is told which refresh token, if any, to keep.
 */
#include "auth/password_change.h"

#include "auth/code_text.h"
#include "auth/refresh_tokens.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"

namespace zumbra::auth {
namespace {

// Retry-After carries the longer of the account and address locks, rounded up to whole seconds.
http::ApiError too_many_wrong_passwords(const LockState& state) {
  return http::ApiError(429, "TOO_MANY_ATTEMPTS",
                        "Muitas tentativas com a senha atual incorreta. Tente novamente em alguns "
                        "minutos.")
      .with_header("Retry-After", std::to_string(state.retry_after_seconds()));
}

}  // namespace

void PasswordChange::change(const std::string& user_id, const std::string& current_password,
                            const std::string& new_password, const std::string& keep_refresh_token,
                            const std::string& client_address) {
  // Input problems are refused before the lockout, so they never count as wrong passwords.
  if (current_password.empty() || new_password.empty()) {
    throw http::ApiError(400, "MISSING_FIELDS", "Preencha a senha atual e a nova senha.");
  }
  if (const auto problem = new_password_problem(new_password)) {
    throw http::ApiError(400, "WEAK_PASSWORD", *problem);
  }
  {
    std::lock_guard lock(lockout_mutex_);
    // The lockout runs on now_steady_ms, while stored times use now_epoch_ms.
    const LockState state = lockout_.check(user_id, client_address, now_steady_ms());
    if (state.locked()) throw too_many_wrong_passwords(state);
  }
  // Hashing is the slow part: done with the lock released.
  const auto user = users_.find_by_id(user_id);
  // A missing user is handled like a wrong password and recorded as a failure.
  const auto stored = user ? users_.find_for_sign_in(user->email) : std::nullopt;
  if (!stored || !hasher_.verify(stored->password_hash, current_password)) {
    std::lock_guard lock(lockout_mutex_);
    const LockState state = lockout_.record_failure(user_id, client_address, now_steady_ms());
    // A failure that starts a lock is reported at once as 429, not as a wrong password.
    if (state.locked()) throw too_many_wrong_passwords(state);
    throw http::ApiError(400, "WRONG_PASSWORD", "Senha atual incorreta.");
  }
  {
    std::lock_guard lock(lockout_mutex_);
    lockout_.record_success(user_id);
  }
  // An empty or foreign token keeps nothing: every sign-in of the user ends.
  const std::string keep = keep_refresh_token.empty() ? "" : hash_refresh_token(keep_refresh_token);
  // The new hash is computed only after the current password passed; keep holds the token's hash,
  // not its text.
  credentials_.replace_password(user_id, hasher_.hash(new_password), keep, now_epoch_ms());
  log_event("info", "password_changed", {{"userId", user_id}});
}

}  // namespace zumbra::auth
