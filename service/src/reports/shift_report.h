#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reports/report_rules.h"
#include "storage/database.h"

namespace zumbra::reports {

// Every courier of the shift's roster with what he did, read from the records.
std::vector<CourierInput> gather_couriers(storage::Database& db, const std::string& shift_id);

// The ShiftReport (a list of CourierReport) computed from the records as they are now.
nlohmann::json build_report(storage::Database& db, const std::string& store_id,
                            const std::string& shift_id);

// What the closed-shift list shows: couriers, deliveries counted and the shift total.
nlohmann::json report_summary(const nlohmann::json& report);

}  // namespace zumbra::reports
