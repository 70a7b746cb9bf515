#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::couriers {

// Whether a courier matches the picker's search: by name (accents and case ignored), by the
// digits of the phone when the search has at least three digits, or by the exact public id.
bool matches_search(std::string_view search, std::string_view name,
                    const std::optional<std::string>& phone,
                    const std::optional<std::string>& public_id);

// Lower case with the Portuguese accented letters folded to plain ones.
std::string fold_text(std::string_view text);

}  // namespace zumbra::couriers
