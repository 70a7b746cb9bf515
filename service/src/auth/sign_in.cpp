/*
 * Implements sign-in, access-token renewal and sign-out. sign_in checks the lockout, verifies the
 * password with the lockout mutex released and records the outcome. Only then does it check
 * whether the account is active, before issuing a refresh token and a signed access token bound to
 * the new session id. Renewal re-reads the user on each call, so a deactivated user stops getting
 * access tokens.
 */
#include "auth/sign_in.h"

#include "auth/jwt.h"
#include "common/clock.h"
#include "http/api_error.h"

namespace zumbra::auth {
namespace {

// Both waits from the lock state go out in seconds: the general one in Retry-After and the
// account's own wait in a second header.
http::ApiError too_many_attempts(const LockState& state) {
  return http::ApiError(429, "TOO_MANY_ATTEMPTS",
                        "Muitas tentativas de entrada. Tente novamente em alguns minutos.")
      .with_header("Retry-After", std::to_string(state.retry_after_seconds()))
      .with_header("Retry-After-loginAccount", std::to_string(state.account_retry_after_seconds()));
}

http::ApiError invalid_credentials() {
  return {401, "INVALID_CREDENTIALS", "E-mail ou senha incorretos."};
}

// 401 like a refused password, so every sign-in screen shows the reason instead of a generic
// "try again" that can never succeed; told only after the right password (see sign_in).
http::ApiError account_inactive() {
  return {401, "ACCOUNT_INACTIVE",
          "Esta conta está desativada. Fale com o responsável pela loja para reativá-la."};
}

http::ApiError session_expired() {
  return {401, "INVALID_REFRESH_TOKEN", "Sessão expirada. Entre novamente."};
}

}  // namespace

SignInService::SignInService(const users::UserRepository& users, const PasswordHasher& hasher,
                             RefreshTokens& refresh_tokens, LockoutPolicy lockout,
                             std::string signing_key, std::int64_t access_token_seconds)
    : users_(users),
      hasher_(hasher),
      refresh_tokens_(refresh_tokens),
      lockout_(lockout),
      signing_key_(std::move(signing_key)),
      access_token_seconds_(access_token_seconds) {}

SignInResult SignInService::sign_in(const std::string& email, const std::string& password,
                                    const std::string& client_address) {
  // The lockout counts by the normalized e-mail key, while the user lookup below uses the e-mail
  // as given.
  const std::string account = users::email_key(email);
  {
    std::lock_guard lock(lockout_mutex_);
    // Checked first, so a locked caller is refused without paying for a hash.
    const LockState state = lockout_.check(account, client_address, now_steady_ms());
    if (state.locked()) throw too_many_attempts(state);
  }

  // The password is checked with the lock released: hashing is the slow part.
  const auto found = users_.find_for_sign_in(email);
  bool accepted = false;
  if (found) {
    accepted = hasher_.verify(found->password_hash, password);
  } else {
    hasher_.verify_against_dummy(password);
  }

  if (!accepted) {
    std::lock_guard lock(lockout_mutex_);
    // A failure that reaches the limit is answered at once with 429 rather than 401.
    const LockState state = lockout_.record_failure(account, client_address, now_steady_ms());
    if (state.locked()) throw too_many_attempts(state);
    throw invalid_credentials();
  }
  {
    std::lock_guard lock(lockout_mutex_);
    // Recorded as a success even when the account turns out to be inactive just below.
    lockout_.record_success(account);
  }
  // Told only after the right password, so the answer reveals nothing to a guesser.
  if (!found->user.active) throw account_inactive();

  const std::int64_t now_ms = now_epoch_ms();
  const auto issued = refresh_tokens_.issue(found->user.id, now_ms);
  return {access_token_for(found->user, issued.session_id, now_ms), issued.token, found->user};
}

std::string SignInService::renew_access_token(const std::string& refresh_token) {
  const std::int64_t now_ms = now_epoch_ms();
  const auto session = refresh_tokens_.active_sign_in(refresh_token, now_ms);
  // Unknown, revoked and expired tokens all get the same session-expired answer, as does a missing
  // or deactivated user.
  if (!session) throw session_expired();
  const auto user = users_.find_by_id(session->user_id);
  if (!user || !user->active) throw session_expired();
  return access_token_for(*user, session->session_id, now_ms);
}

void SignInService::sign_out(const std::string& refresh_token) {
  refresh_tokens_.revoke(refresh_token, now_epoch_ms());
}

std::string SignInService::access_token_for(const users::User& user, const std::string& session_id,
                                            std::int64_t now_ms) const {
  // Token times are whole seconds. For example, 5999 ms becomes 5 s, and with
  // access_token_seconds_ at 900 the token expires at 905.
  const std::int64_t now_seconds = now_ms / 1000;
  return encode_access_token({user.id, user.store_id, user.role, now_seconds,
                              now_seconds + access_token_seconds_, session_id},
                             signing_key_);
}

}  // namespace zumbra::auth
