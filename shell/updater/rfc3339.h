#pragma once

#include <string_view>

namespace zumbra::updater {

// True for an RFC 3339 date-time such as "2026-12-15T13:00:00Z" or
// "2026-12-15T10:00:00.5-03:00" (real calendar days, leap years included).
bool is_rfc3339_date_time(std::string_view text);

}  // namespace zumbra::updater
