#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "auth/crypto.h"

namespace zumbra::auth {

constexpr int kCodeDigits = 6;

// The six digits of a code as typed: "123 456" and "123456" both give
// "123456"; anything else (letters, too few or too many digits) gives nothing.
std::optional<std::string> parse_code_text(std::string_view text);

// "123456" as the user reads it in the message: "123 456".
std::string grouped_code(std::string_view digits);

// Six decimal digits from random bytes, each value equally likely (values
// that would favour low codes are thrown away by the caller drawing again).
std::optional<std::string> code_from_random(const Bytes& four_bytes);

// Why a new password is refused (pt-BR), or nothing when it is acceptable.
std::optional<std::string> new_password_problem(std::string_view password);

// A user-typed e-mail that is worth a lookup.
bool plausible_email(std::string_view email);

}  // namespace zumbra::auth
