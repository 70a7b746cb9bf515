/*
 * Stores refresh tokens as rows keyed by their SHA-256 hex. issue makes a random token and a new
 * session id, then inserts the token's hash with an expiry lifetime_ms_ ahead. active_sign_in and
 * session_active accept only rows with no revoked_at and an expires_at past now. revoke stamps
 * revoked_at once, so repeating it keeps the first time.
 */
#include "auth/refresh_tokens.h"

#include "auth/crypto.h"
#include "common/ids.h"

namespace zumbra::auth {

std::string hash_refresh_token(const std::string& token) {
  return sha256_hex(token);
}

RefreshTokens::Issued RefreshTokens::issue(const std::string& user_id, std::int64_t now_ms) {
  // The plain token goes back to the caller; the row keeps only its hash.
  Issued issued{base64url_encode(random_bytes(32)), new_record_id()};
  db_.execute(
      "INSERT INTO refresh_tokens (token_hash, user_id, created_at, expires_at, session_id)"
      " VALUES (?, ?, ?, ?, ?)",
      {hash_refresh_token(issued.token), user_id, now_ms, now_ms + lifetime_ms_,
       issued.session_id});
  return issued;
}

std::optional<SignInSession> RefreshTokens::active_sign_in(const std::string& token,
                                                           std::int64_t now_ms) const {
  const std::string hash = hash_refresh_token(token);
  const std::string query =
      "SELECT user_id, session_id FROM refresh_tokens"
      " WHERE token_hash = ? AND revoked_at IS NULL AND expires_at > ?";
  auto row = db_.query_one(query, {hash, now_ms});
  if (!row) return std::nullopt;
  if (row->is_null(1)) {
    // A sign-in older than its id gets one now; a racing renewal's id wins.
    db_.execute(
        "UPDATE refresh_tokens SET session_id = ? WHERE token_hash = ? AND session_id IS NULL",
        {new_record_id(), hash});
    // Re-reads rather than trusting the id just written: the update's session_id IS NULL guard
    // lets a concurrent renewal set a different id first, and both callers must then return the
    // one that was stored.
    row = db_.query_one(query, {hash, now_ms});
    if (!row || row->is_null(1)) return std::nullopt;
  }
  return SignInSession{row->text(0), row->text(1)};
}

bool RefreshTokens::session_active(const std::string& session_id, const std::string& user_id,
                                   std::int64_t now_ms) const {
  return db_
      .query_one(
          "SELECT 1 FROM refresh_tokens"
          " WHERE session_id = ? AND user_id = ? AND revoked_at IS NULL AND expires_at > ?",
          {session_id, user_id, now_ms})
      .has_value();
}

void RefreshTokens::revoke(const std::string& token, std::int64_t now_ms) {
  db_.execute(
      "UPDATE refresh_tokens SET revoked_at = ? WHERE token_hash = ? AND revoked_at IS NULL",
      {now_ms, hash_refresh_token(token)});
}

}  // namespace zumbra::auth
