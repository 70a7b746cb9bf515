#pragma once

#include <optional>
#include <string_view>

namespace zumbra::geocoding {

// The number a typed house number starts with ("1250", "1250A", "1250 fundos" -> 1250);
// nothing for texts such as "s/n".
std::optional<int> house_number(std::string_view typed);

}  // namespace zumbra::geocoding
