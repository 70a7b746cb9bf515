/*
 * Recognises and writes Brazilian postal codes: a text counts only when it holds nothing but
 * digits and the separators hyphen, dot and space, and exactly eight digits remain once those are
 * dropped.
 */
#include "geocoding/postal_code.h"

namespace zumbra::geocoding {

std::string digits_only(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

std::optional<std::string> postal_code_digits(std::string_view text) {
  if (text.find_first_not_of("0123456789-. ") != std::string_view::npos) return std::nullopt;
  std::string digits = digits_only(text);
  if (digits.size() != 8) return std::nullopt;
  return digits;
}

std::string format_postal_code(std::string_view digits) {
  return std::string(digits.substr(0, 5)) + "-" + std::string(digits.substr(5));
}

}  // namespace zumbra::geocoding
