/*
 * Builds a shift's route list as JSON text in two steps: fetch_route_rows reads the routes and
 * their stops in one read transaction, then routes_json_text groups the stops by route id and
 * writes each route without touching storage. Route rows hold the courier's id, phone and name in
 * columns 4 to 6. Stop rows hold the order's own columns starting at index 2. list_shift_routes
 * parses that same text into a tree.
 */
#include "routes/route_list.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "orders/order_json.h"
#include "records/iso_time.h"
#include "records/json_writer.h"

namespace zumbra::routes {
namespace {

// About the size of a route's own fields and of a stop's, to size the answer's buffer once.
constexpr std::size_t kRouteTextSize = 320;
constexpr std::size_t kStopTextSize = 32;

// A route without a courier (null column 4) is written as null. A courier without a user name gets
// an empty string rather than null.
void write_courier(records::JsonWriter& out, const storage::Row& route) {
  if (route.is_null(4)) {
    out.null();
    return;
  }
  out.begin_object();
  out.key("id");
  out.string(route.text(4));
  out.key("phone");
  out.string_or_null(route.optional_text(5));
  out.key("user");
  out.begin_object();
  out.key("name");
  out.string(route.is_null(6) ? std::string_view() : std::string_view(route.text(6)));
  out.end_object();
  out.end_object();
}

// Order columns start at index 2 because the stop query puts route id and position first. A stop
// without a position is written as null.
void write_stop(records::JsonWriter& out, const storage::Row& stop) {
  out.begin_object();
  out.key("order");
  orders::write_order(out, stop, 2);
  out.key("position");
  out.integer_or_null(stop.optional_integer(1));
  out.end_object();
}

}  // namespace

RouteRows fetch_route_rows(storage::Database& db, const std::string& shift_id) {
  return db.read_transaction([&] {
    RouteRows rows;
    rows.routes = db.query(
        "SELECT r.id, r.status, r.dispatched_at, r.completed_at, r.motoboy_id, cp.phone, u.name"
        " FROM routes r LEFT JOIN users u ON u.id = r.motoboy_id"
        " LEFT JOIN courier_profiles cp ON cp.user_id = r.motoboy_id"
        " WHERE r.shift_id = ? ORDER BY r.created_at, r.id",
        {shift_id});
    // Stops with a position come first, in ascending position, and unpositioned ones come last.
    // Ties are broken by order creation time, then id. routes_json_text keeps this order within
    // each route.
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

std::string routes_json_text(const RouteRows& rows) {
  // Each route's stops in the order they were read.
  std::unordered_map<std::string_view, std::vector<const storage::Row*>> stops;
  for (const auto& stop : rows.stops) stops[stop.text(0)].push_back(&stop);

  std::string text;
  // The buffer estimate is 2 for the array brackets plus a rough size per route and per stop, so
  // most answers fit without regrowing.
  text.reserve(2 + rows.routes.size() * kRouteTextSize +
               rows.stops.size() * (orders::kOrderTextSize + kStopTextSize));
  records::JsonWriter out(text);
  out.begin_array();
  for (const auto& route : rows.routes) {
    out.begin_object();
    out.key("completedAt");
    records::write_instant(out, route.optional_integer(3));
    out.key("dispatchedAt");
    records::write_instant(out, route.optional_integer(2));
    out.key("id");
    out.string(route.text(0));
    out.key("motoboy");
    write_courier(out, route);
    out.key("routeOrders");
    out.begin_array();
    // A route with no stop rows still gets an empty routeOrders array.
    if (const auto found = stops.find(route.text(0)); found != stops.end()) {
      for (const storage::Row* stop : found->second) write_stop(out, *stop);
    }
    out.end_array();
    out.key("status");
    out.string(route.text(1));
    out.end_object();
  }
  out.end_array();
  return text;
}

nlohmann::json list_shift_routes(storage::Database& db, const std::string& shift_id) {
  return nlohmann::json::parse(routes_json_text(fetch_route_rows(db, shift_id)));
}

}  // namespace zumbra::routes
