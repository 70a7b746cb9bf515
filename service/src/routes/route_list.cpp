#include "routes/route_list.h"

#include <map>

#include "orders/order_json.h"
#include "records/iso_time.h"

namespace zumbra::routes {

RouteRows fetch_route_rows(storage::Database& db, const std::string& shift_id) {
  return db.transaction([&] {
    RouteRows rows;
    rows.routes = db.query(
        "SELECT r.id, r.status, r.dispatched_at, r.completed_at, r.motoboy_id, cp.phone, u.name"
        " FROM routes r LEFT JOIN users u ON u.id = r.motoboy_id"
        " LEFT JOIN courier_profiles cp ON cp.user_id = r.motoboy_id"
        " WHERE r.shift_id = ? ORDER BY r.created_at, r.id",
        {shift_id});
    rows.stops = db.query(
        "SELECT ro.route_id, ro.position, " + std::string(orders::order_columns()) +
            std::string(orders::order_joins()) +
            "JOIN route_orders ro ON ro.order_id = o.id JOIN routes rr ON rr.id = ro.route_id"
            " WHERE rr.shift_id = ?"
            " ORDER BY CASE WHEN ro.position IS NULL THEN 1 ELSE 0 END, ro.position,"
            " o.created_at, o.id",
        {shift_id});
    return rows;
  });
}

nlohmann::json list_shift_routes(storage::Database& db, const std::string& shift_id) {
  return routes_to_json(fetch_route_rows(db, shift_id));
}

nlohmann::json routes_to_json(const RouteRows& rows) {
  nlohmann::json routes = nlohmann::json::array();
  std::map<std::string, std::size_t> index;
  for (const auto& row : rows.routes) {
    nlohmann::json motoboy = nullptr;
    if (!row.is_null(4)) {
      motoboy = {{"id", row.text(4)},
                 {"phone", row.is_null(5) ? nlohmann::json(nullptr) : nlohmann::json(row.text(5))},
                 {"user", {{"name", row.is_null(6) ? "" : row.text(6)}}}};
    }
    index[row.text(0)] = routes.size();
    routes.push_back({{"id", row.text(0)},
                      {"status", row.text(1)},
                      {"motoboy", motoboy},
                      {"dispatchedAt", records::iso_or_null(row.optional_integer(2))},
                      {"completedAt", records::iso_or_null(row.optional_integer(3))},
                      {"routeOrders", nlohmann::json::array()}});
  }
  for (const auto& row : rows.stops) {
    const auto it = index.find(row.text(0));
    if (it == index.end()) continue;
    routes[it->second]["routeOrders"].push_back(
        {{"order", orders::order_to_json(row, 2)},
         {"position", row.is_null(1) ? nlohmann::json(nullptr) : nlohmann::json(row.integer(1))}});
  }
  return routes;
}

}  // namespace zumbra::routes
