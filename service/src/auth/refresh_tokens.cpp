#include "auth/refresh_tokens.h"

#include "auth/crypto.h"

namespace zumbra::auth {

std::string hash_refresh_token(const std::string& token) {
  return sha256_hex(token);
}

std::string RefreshTokens::issue(const std::string& user_id, std::int64_t now_ms) {
  const std::string token = base64url_encode(random_bytes(32));
  db_.execute(
      "INSERT INTO refresh_tokens (token_hash, user_id, created_at, expires_at)"
      " VALUES (?, ?, ?, ?)",
      {hash_refresh_token(token), user_id, now_ms, now_ms + lifetime_ms_});
  return token;
}

std::optional<std::string> RefreshTokens::active_user(const std::string& token,
                                                      std::int64_t now_ms) const {
  const auto row = db_.query_one(
      "SELECT user_id FROM refresh_tokens"
      " WHERE token_hash = ? AND revoked_at IS NULL AND expires_at > ?",
      {hash_refresh_token(token), now_ms});
  if (!row) return std::nullopt;
  return row->text(0);
}

void RefreshTokens::revoke(const std::string& token, std::int64_t now_ms) {
  db_.execute(
      "UPDATE refresh_tokens SET revoked_at = ? WHERE token_hash = ? AND revoked_at IS NULL",
      {now_ms, hash_refresh_token(token)});
}

}  // namespace zumbra::auth
