#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "marketplace/intake_record.h"
#include "reports/report_rules.h"
#include "routes/route_list.h"
#include "storage/database.h"

// The big answers as the service built them before they were written straight to text: one
// nlohmann tree per answer, dumped with the `replace` handler. Kept as the reference the
// streaming writer must match byte for byte.
namespace zumbra::testing {

nlohmann::json order_tree(const storage::Row& row, std::size_t first_column = 0);
nlohmann::json routes_tree(const routes::RouteRows& rows);
nlohmann::json held_tree(const marketplace::IntakeRecord& record, std::int64_t now_ms);
nlohmann::json report_tree(const std::vector<reports::CourierInput>& couriers, bool single_fee);

std::string tree_text(const nlohmann::json& tree);

}  // namespace zumbra::testing
