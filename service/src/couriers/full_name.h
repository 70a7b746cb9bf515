#pragma once

#include <string_view>

namespace zumbra::couriers {

// A courier registers with name and surname: at least two words of two or
// more letters each, once every "e" joining names after the first word is
// left out ("Ana e Bia" counts Ana and Bia). Digits and signs are no letters.
bool is_full_name(std::string_view name);

}  // namespace zumbra::couriers
