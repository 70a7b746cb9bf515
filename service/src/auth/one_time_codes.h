#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace zumbra::auth {

enum class CodeCheck { kAccepted, kWrongOrExpired, kTooManyAttempts };

struct CodePolicy {
  std::int64_t lifetime_ms = 30LL * 60 * 1000;
  int max_attempts = 5;
};

// Short codes mailed to a user for one purpose ("password-reset",
// "email-verification"). Only a keyed hash is stored, so neither a copy of
// the database nor its timing gives the code away; a new code replaces the
// previous one; a code takes a limited number of wrong guesses.
class OneTimeCodes {
 public:
  OneTimeCodes(storage::Database& db, std::string hash_key, CodePolicy policy)
      : db_(db), hash_key_(std::move(hash_key)), policy_(policy) {}

  // A fresh code (six digits), replacing any earlier one of that purpose.
  std::string issue(const std::string& user_id, const std::string& purpose, std::int64_t now_ms);
  // With consume, an accepted code is spent at once.
  CodeCheck check(const std::string& user_id, const std::string& purpose, const std::string& code,
                  std::int64_t now_ms, bool consume);
  // When the latest code of that purpose was sent, if any.
  std::optional<std::int64_t> last_sent(const std::string& user_id,
                                        const std::string& purpose) const;
  int sent_since(const std::string& user_id, const std::string& purpose,
                 std::int64_t since_ms) const;
  bool pending(const std::string& user_id, const std::string& purpose, std::int64_t now_ms) const;

  const CodePolicy& policy() const { return policy_; }

 private:
  std::string code_hash(const std::string& user_id, const std::string& purpose,
                        const std::string& code) const;

  storage::Database& db_;
  std::string hash_key_;
  CodePolicy policy_;
};

// The codes' hash key, derived from the signing key so that neither can be
// recovered from the other.
std::string hmac_key_for_codes(std::string_view signing_key);

}  // namespace zumbra::auth
