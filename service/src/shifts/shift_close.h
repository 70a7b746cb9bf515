#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "shifts/shift_repository.h"
#include "storage/database.h"

namespace zumbra::shifts {

// Closes the open shift and returns its final report; 409 while a delivery problem is open or a
// delivered order has no fee.
nlohmann::json close_shift(storage::Database& db, const std::string& store_id,
                           const std::string& shift_id, std::int64_t now_ms);

// The stored final report of a closed shift, or the report as it stands of an open one.
nlohmann::json shift_report(storage::Database& db, const std::string& store_id, const Shift& shift);

}  // namespace zumbra::shifts
