#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::users {

// A Brazilian phone with area code as its 10 or 11 digits, whatever the
// typing ("(12) 99999-9999", "+55 12 99999-9999"): a leading country code 55
// is dropped; the area code's digits are 1 to 9 and an 11-digit number is a
// mobile (third digit 9). Anything else is no number.
std::optional<std::string> normalize_brazilian_phone(std::string_view text);

}  // namespace zumbra::users
