/*
 * Stores and checks short one-time codes in the one_time_codes table, keyed by user and purpose.
 * issue draws a random code, retires the user's unused codes of that purpose and stores only an
 * HMAC of the new code. check compares a guess against the newest unused row and counts wrong
 * guesses on that row. last_sent, sent_since and pending are read-only queries that callers use
 * for spacing, daily limits and status. Writes that must agree with each other run inside
 * db_.transaction.
 */
#include "auth/one_time_codes.h"

#include "auth/code_text.h"
#include "auth/crypto.h"
#include "common/ids.h"

namespace zumbra::auth {

// HMAC-SHA256 of a fixed label under the signing key; the 32 raw bytes become the key, not their
// hex.
std::string hmac_key_for_codes(std::string_view signing_key) {
  const Bytes derived = hmac_sha256(signing_key, "zumbra one-time codes");
  return std::string(derived.begin(), derived.end());
}

std::string OneTimeCodes::code_hash(const std::string& user_id, const std::string& purpose,
                                    const std::string& code) const {
  // Purpose and user id are hashed with the code, separated by newlines, so the same six digits
  // stored for another user or purpose never match.
  return to_hex(hmac_sha256(hash_key_, purpose + "\n" + user_id + "\n" + code));
}

std::string OneTimeCodes::issue(const std::string& user_id, const std::string& purpose,
                                std::int64_t now_ms) {
  std::optional<std::string> code;
  while (!code) code = code_from_random(random_bytes(4));
  // Retiring old codes and inserting the new one in one transaction leaves a single live code for
  // check, which reads the newest unused row.
  db_.transaction([&] {
    db_.execute(
        "UPDATE one_time_codes SET used_at = ?"
        " WHERE user_id = ? AND purpose = ? AND used_at IS NULL",
        {now_ms, user_id, purpose});
    db_.execute(
        "INSERT INTO one_time_codes"
        " (id, user_id, purpose, code_hash, created_at, expires_at, attempts)"
        " VALUES (?, ?, ?, ?, ?, ?, 0)",
        {new_record_id(), user_id, purpose, code_hash(user_id, purpose, *code), now_ms,
         now_ms + policy_.lifetime_ms});
  });
  return *code;
}

CodeCheck OneTimeCodes::check(const std::string& user_id, const std::string& purpose,
                              const std::string& code, std::int64_t now_ms, bool consume) {
  return db_.transaction([&] {
    const auto row = db_.query_one(
        "SELECT id, code_hash, expires_at, attempts FROM one_time_codes"
        " WHERE user_id = ? AND purpose = ? AND used_at IS NULL"
        " ORDER BY created_at DESC LIMIT 1",
        {user_id, purpose});
    // A missing row and an expired row give the same answer; expires_at equal to now counts as
    // expired.
    if (!row || row->integer(2) <= now_ms) return CodeCheck::kWrongOrExpired;
    const std::string id = row->text(0);
    const std::int64_t attempts = row->integer(3);
    // The attempt limit is checked before the hash, so once it is reached even the right code is
    // refused until a new one is issued.
    if (attempts >= policy_.max_attempts) return CodeCheck::kTooManyAttempts;
    if (!constant_time_equals(row->text(1), code_hash(user_id, purpose, code))) {
      db_.execute("UPDATE one_time_codes SET attempts = attempts + 1 WHERE id = ?", {id});
      // The guess that reaches the limit already reports too many: with 5 allowed, the fifth wrong
      // guess (attempts 4 to 5) returns kTooManyAttempts.
      return attempts + 1 >= policy_.max_attempts ? CodeCheck::kTooManyAttempts
                                                  : CodeCheck::kWrongOrExpired;
    }
    // Without consume the row stays unused and can be checked again.
    if (consume) db_.execute("UPDATE one_time_codes SET used_at = ? WHERE id = ?", {now_ms, id});
    return CodeCheck::kAccepted;
  });
}

std::optional<std::int64_t> OneTimeCodes::last_sent(const std::string& user_id,
                                                    const std::string& purpose) const {
  // MAX includes spent and replaced codes, so spacing runs from the last issue whatever became of
  // that code. With no rows, MAX yields a NULL row, hence the is_null check.
  const auto row =
      db_.query_one("SELECT MAX(created_at) FROM one_time_codes WHERE user_id = ? AND purpose = ?",
                    {user_id, purpose});
  if (!row || row->is_null(0)) return std::nullopt;
  return row->integer(0);
}

int OneTimeCodes::sent_since(const std::string& user_id, const std::string& purpose,
                             std::int64_t since_ms) const {
  // Counts every code created since since_ms, whether used, replaced or expired.
  const auto row = db_.query_one(
      "SELECT COUNT(*) FROM one_time_codes WHERE user_id = ? AND purpose = ? AND created_at >= ?",
      {user_id, purpose, since_ms});
  return row ? static_cast<int>(row->integer(0)) : 0;
}

bool OneTimeCodes::pending(const std::string& user_id, const std::string& purpose,
                           std::int64_t now_ms) const {
  // A code is pending only while it is unused, unexpired and below the attempt limit, which
  // matches what check would still accept.
  const auto row = db_.query_one(
      "SELECT COUNT(*) FROM one_time_codes"
      " WHERE user_id = ? AND purpose = ? AND used_at IS NULL AND expires_at > ?"
      " AND attempts < ?",
      {user_id, purpose, now_ms, static_cast<std::int64_t>(policy_.max_attempts)});
  return row && row->integer(0) > 0;
}

}  // namespace zumbra::auth
