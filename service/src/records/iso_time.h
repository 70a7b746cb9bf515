#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumbra::records {

// Instants travel as ISO-8601 UTC texts with milliseconds ("2026-12-15T12:00:00.000Z").
std::string iso_utc(std::int64_t epoch_ms);
nlohmann::json iso_or_null(const std::optional<std::int64_t>& epoch_ms);

}  // namespace zumbra::records
