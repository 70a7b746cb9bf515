#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zumbra::marketplace {

// "2026-12-15T12:00:00Z", with optional fractions of a second and a "±HH:MM" offset instead of
// "Z", to UTC milliseconds; nothing for any other text or an impossible date.
std::optional<std::int64_t> parse_iso_instant(std::string_view text);

}  // namespace zumbra::marketplace
