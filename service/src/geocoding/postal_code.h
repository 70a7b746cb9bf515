#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::geocoding {

// The eight digits of a CEP written with or without its separators ("12020-270", "12.020-270");
// nothing for any other text.
std::optional<std::string> postal_code_digits(std::string_view text);

// Eight digits written the Brazilian way: "12020270" -> "12020-270".
std::string format_postal_code(std::string_view digits);

// The digits of a text, whatever else it holds.
std::string digits_only(std::string_view text);

}  // namespace zumbra::geocoding
