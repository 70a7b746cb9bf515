#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::auth {

// A sign-in: the user and the id its access tokens carry (`sid`).
struct SignInSession {
  std::string user_id;
  std::string session_id;
};

// Refresh tokens are 256 random bits in base64url. Only their SHA-256 is
// stored, so a copy of the database cannot be replayed; looking a token up
// by its hash leaks nothing useful through timing. Each token is one sign-in:
// revoking it ends the sign-in's access tokens too, on every instance, since
// they are checked against this table on each request.
class RefreshTokens {
 public:
  RefreshTokens(storage::Database& db, std::int64_t lifetime_ms)
      : db_(db), lifetime_ms_(lifetime_ms) {}

  struct Issued {
    std::string token;
    std::string session_id;
  };
  Issued issue(const std::string& user_id, std::int64_t now_ms);
  // The sign-in of a token that is known, not revoked and not expired.
  std::optional<SignInSession> active_sign_in(const std::string& token, std::int64_t now_ms) const;
  // Whether the user's sign-in is still on (an indexed lookup).
  bool session_active(const std::string& session_id, const std::string& user_id,
                      std::int64_t now_ms) const;
  void revoke(const std::string& token, std::int64_t now_ms);

 private:
  storage::Database& db_;
  std::int64_t lifetime_ms_;
};

std::string hash_refresh_token(const std::string& token);

}  // namespace zumbra::auth
