/*
 * Reduces typed Brazilian phone text to its bare digits, removes a leading 55 only when that
 * leaves 10 or 11 digits, and accepts only a 10- or 11-digit result.
 */
#include "users/phone_number.h"

namespace zumbra::users {

std::optional<std::string> normalize_brazilian_phone(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // A 10- or 11-digit number that starts with 55 keeps those digits as its area code.
  if ((digits.size() == 12 || digits.size() == 13) && digits.starts_with("55")) {
    digits.erase(0, 2);
  }
  if (digits.size() != 10 && digits.size() != 11) return std::nullopt;
  if (digits[0] == '0' || digits[1] == '0') return std::nullopt;
  if (digits.size() == 11 && digits[2] != '9') return std::nullopt;
  return digits;
}

}  // namespace zumbra::users
