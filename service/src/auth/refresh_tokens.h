#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::auth {

// Refresh tokens are 256 random bits in base64url. Only their SHA-256 is
// stored, so a copy of the database cannot be replayed; looking a token up
// by its hash leaks nothing useful through timing.
class RefreshTokens {
 public:
  RefreshTokens(storage::Database& db, std::int64_t lifetime_ms)
      : db_(db), lifetime_ms_(lifetime_ms) {}

  std::string issue(const std::string& user_id, std::int64_t now_ms);
  // The owner of a token that is known, not revoked and not expired.
  std::optional<std::string> active_user(const std::string& token, std::int64_t now_ms) const;
  void revoke(const std::string& token, std::int64_t now_ms);

 private:
  storage::Database& db_;
  std::int64_t lifetime_ms_;
};

std::string hash_refresh_token(const std::string& token);

}  // namespace zumbra::auth
