#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "reports/report_rules.h"
#include "storage/database.h"

namespace zumbra::reports {

// Every courier of the shift's roster with what he did, read from the records.
// SQL condition on an order `o` cancelled while on a route: it was not on a trip of that route
// that failed (that trip is paid once, as the failed delivery, not again as a cancellation).
inline constexpr const char* kNotAFailedTrip =
    "NOT EXISTS (SELECT 1 FROM delivery_problem_orders fpo"
    " JOIN delivery_problems fp ON fp.id = fpo.problem_id"
    " JOIN route_orders fro ON fro.route_id = fp.route_id AND fro.order_id = fpo.order_id"
    " WHERE fpo.order_id = o.id)";

std::vector<CourierInput> gather_couriers(storage::Database& db, const std::string& shift_id);

// What the ShiftReport is worked out from: the store's fee setting and the shift's couriers.
struct ReportInput {
  bool single_fee_for_groups = false;
  std::vector<CourierInput> couriers;
};
ReportInput gather_report(storage::Database& db, const std::string& store_id,
                          const std::string& shift_id);

// The ShiftReport (a list of CourierReport) as the answer's text.
std::string report_text(const ReportInput& input);

// The ShiftReport computed from the records as they are now.
nlohmann::json build_report(storage::Database& db, const std::string& store_id,
                            const std::string& shift_id);

// What the closed-shift list shows: couriers, deliveries counted and the shift total.
nlohmann::json report_summary(const nlohmann::json& report);

}  // namespace zumbra::reports
