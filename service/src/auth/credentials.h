#pragma once

#include <cstdint>
#include <string>

#include "storage/database.h"

namespace zumbra::auth {

// Sets a user's password hash and ends the user's sign-ins in one
// transaction: a changed password never leaves an old session alive.
class Credentials {
 public:
  explicit Credentials(storage::Database& db) : db_(db) {}

  // Revokes every refresh token of the user except the one whose hash is
  // keep_token_hash (empty: revokes them all).
  void replace_password(const std::string& user_id, const std::string& password_hash,
                        const std::string& keep_token_hash, std::int64_t now_ms);
  // Revokes every refresh token of the user: a deactivated account signs out everywhere.
  void end_sign_ins(const std::string& user_id, std::int64_t now_ms);

 private:
  storage::Database& db_;
};

}  // namespace zumbra::auth
