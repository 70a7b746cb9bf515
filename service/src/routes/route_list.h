#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/database.h"

namespace zumbra::routes {

// The rows behind a shift's route list, read in one transaction; writing the answer needs no
// storage, so it happens after the transaction ends.
struct RouteRows {
  storage::Rows routes;
  storage::Rows stops;
};
RouteRows fetch_route_rows(storage::Database& db, const std::string& shift_id);

// Every Route of the shift, oldest first, each with its courier and its orders by stop position,
// as the answer's text.
std::string routes_json_text(const RouteRows& rows);
// The same as a tree, for answers that pick routes out of it.
nlohmann::json list_shift_routes(storage::Database& db, const std::string& shift_id);

}  // namespace zumbra::routes
