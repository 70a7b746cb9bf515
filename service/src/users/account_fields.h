#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The fields of a new or edited account as a request sends them; each reader
// trims, checks and throws the 400 the user reads when a field will not do.
namespace zumbra::users {

inline constexpr std::size_t kMaxNameChars = 100;

// A required, trimmed name of at most kMaxNameChars characters.
std::string account_name(const nlohmann::json& body, std::string_view field);
// A required, trimmed e-mail that is worth an account.
std::string account_email(const nlohmann::json& body, std::string_view field);
// A required password of 8 to 128 characters, taken as typed.
std::string account_password(const nlohmann::json& body, std::string_view field);

}  // namespace zumbra::users
