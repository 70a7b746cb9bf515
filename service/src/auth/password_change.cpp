#include "auth/password_change.h"

#include "auth/code_text.h"
#include "auth/refresh_tokens.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"

namespace zumbra::auth {

void PasswordChange::change(const std::string& user_id, const std::string& current_password,
                            const std::string& new_password,
                            const std::string& keep_refresh_token) {
  if (current_password.empty() || new_password.empty()) {
    throw http::ApiError(400, "MISSING_FIELDS", "Preencha a senha atual e a nova senha.");
  }
  if (const auto problem = new_password_problem(new_password)) {
    throw http::ApiError(400, "WEAK_PASSWORD", *problem);
  }
  const auto user = users_.find_by_id(user_id);
  const auto stored = user ? users_.find_for_sign_in(user->email) : std::nullopt;
  if (!stored || !hasher_.verify(stored->password_hash, current_password)) {
    throw http::ApiError(400, "WRONG_PASSWORD", "Senha atual incorreta.");
  }
  // An empty or foreign token keeps nothing: every sign-in of the user ends.
  const std::string keep = keep_refresh_token.empty() ? "" : hash_refresh_token(keep_refresh_token);
  credentials_.replace_password(user_id, hasher_.hash(new_password), keep, now_epoch_ms());
  log_event("info", "password_changed", {{"userId", user_id}});
}

}  // namespace zumbra::auth
