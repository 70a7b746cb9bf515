#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "records/json_writer.h"

namespace zumbra::records {

// Instants travel as ISO-8601 UTC texts with milliseconds ("2026-12-15T12:00:00.000Z").
std::string iso_utc(std::int64_t epoch_ms);
nlohmann::json iso_or_null(const std::optional<std::int64_t>& epoch_ms);

// The same text in a buffer of the caller's, for answers that write thousands of instants.
using IsoText = std::array<char, 40>;
std::string_view format_iso_utc(std::int64_t epoch_ms, IsoText& text);
// The instant's text, or null.
void write_instant(JsonWriter& out, const std::optional<std::int64_t>& epoch_ms);

}  // namespace zumbra::records
