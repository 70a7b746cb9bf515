/*
 * Writes password replacements and sign-outs to the users and refresh_tokens tables.
 */
#include "auth/credentials.h"

namespace zumbra::auth {

void Credentials::replace_password(const std::string& user_id, const std::string& password_hash,
                                   const std::string& keep_token_hash, std::int64_t now_ms) {
  // The hash update and the revocations share one transaction, so a failure applies neither.
  db_.transaction([&] {
    db_.execute("UPDATE users SET password_hash = ? WHERE id = ?", {password_hash, user_id});
    // Only tokens not yet revoked are touched, so earlier revocation times stay as they were; the
    // kept token is skipped by its hash.
    db_.execute(
        "UPDATE refresh_tokens SET revoked_at = ?"
        " WHERE user_id = ? AND revoked_at IS NULL AND token_hash <> ?",
        {now_ms, user_id, keep_token_hash});
  });
}

void Credentials::end_sign_ins(const std::string& user_id, std::int64_t now_ms) {
  db_.execute("UPDATE refresh_tokens SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL",
              {now_ms, user_id});
}

}  // namespace zumbra::auth
