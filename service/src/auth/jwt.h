#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "auth/roles.h"

// Access tokens: compact JWS, HS256 only.
namespace zumbra::auth {

struct AccessClaims {
  std::string user_id;  // `sub`
  std::string store_id;
  Role role = Role::kOwner;
  std::int64_t issued_at = 0;   // `iat`, seconds since the epoch
  std::int64_t expires_at = 0;  // `exp`, seconds since the epoch
  std::string session_id;       // `sid`: the sign-in (refresh token) it was issued for
};

enum class TokenRejection { kMalformed, kBadAlgorithm, kBadSignature, kBadClaims, kExpired };

using TokenCheck = std::variant<AccessClaims, TokenRejection>;

std::string encode_access_token(const AccessClaims& claims, std::string_view key);

// Checks shape, algorithm, signature and then lifetime against now_seconds.
TokenCheck verify_access_token(std::string_view token, std::string_view key,
                               std::int64_t now_seconds);

}  // namespace zumbra::auth
