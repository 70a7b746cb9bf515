#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/database.h"

namespace zumbra::routes {

struct RouteState {
  std::string id;
  std::string shift_id;
  std::string status;
  std::optional<std::string> motoboy_id;
};

// 404 for unknown routes and for another store's.
RouteState require_route(storage::Database& db, const std::string& store_id,
                         const std::string& route_id);

// Expands the chosen orders with the pending members of their groups, checks each may go on a
// route of the shift, and returns the ids in stop order with their stop positions (a group's
// members share one stop).
struct PlannedStop {
  std::string order_id;
  int position = 0;
};
std::vector<PlannedStop> plan_stops(storage::Database& db, const std::string& store_id,
                                    const std::string& shift_id,
                                    const std::vector<std::string>& chosen,
                                    const std::optional<std::string>& keep_route_id);

}  // namespace zumbra::routes
