#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/database.h"

namespace zumbra::routes {

// The rows behind a shift's route list, read in one transaction; turning them into JSON needs no
// storage, so it happens outside the storage lock.
struct RouteRows {
  storage::Rows routes;
  storage::Rows stops;
};
RouteRows fetch_route_rows(storage::Database& db, const std::string& shift_id);

// Every Route of the shift, oldest first, each with its courier and its orders by stop position.
nlohmann::json routes_to_json(const RouteRows& rows);
nlohmann::json list_shift_routes(storage::Database& db, const std::string& shift_id);

}  // namespace zumbra::routes
