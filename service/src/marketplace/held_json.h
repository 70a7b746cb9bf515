#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "marketplace/intake_record.h"

namespace zumbra::marketplace {

// The HeldOrder record as the console reads it.
nlohmann::json held_to_json(const IntakeRecord& record, std::int64_t now_ms);

}  // namespace zumbra::marketplace
