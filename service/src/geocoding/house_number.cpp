/*
 * Reads the leading house number of typed text, skipping leading spaces and ignoring what follows
 * the digits: "  42B" gives 42, while "1234567" and "s/n" give nothing.
 */
#include "geocoding/house_number.h"

#include <cctype>

namespace zumbra::geocoding {

std::optional<int> house_number(std::string_view typed) {
  std::size_t i = 0;
  while (i < typed.size() && typed[i] == ' ') ++i;
  int value = 0;
  std::size_t digits = 0;
  for (; i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i])); ++i, ++digits) {
    if (digits == 6) return std::nullopt;  // no street runs that long
    value = value * 10 + (typed[i] - '0');
  }
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace zumbra::geocoding
