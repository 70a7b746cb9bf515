#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::shifts {

// Offset from UTC of a store's time zone. Brazil's zones keep a fixed offset (no daylight time
// since 2019); an unknown name falls back to Brasília time.
int utc_offset_minutes(std::string_view time_zone);

// "YYYY-MM-DD" to the UTC millisecond at which that local day starts; nothing for a bad date.
std::optional<std::int64_t> local_day_start_ms(std::string_view date, std::string_view time_zone);

std::string local_date(std::int64_t epoch_ms, std::string_view time_zone);

}  // namespace zumbra::shifts
