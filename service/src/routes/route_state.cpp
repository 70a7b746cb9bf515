/*
 * Loads a route scoped to a store and turns the orders chosen for a route into numbered stops.
 * plan_stops checks each chosen order and pulls in the rest of its group. It numbers stops from 1
 * so that all members of a group share one position.
 */
#include "routes/route_state.h"

#include <map>
#include <set>

#include "common/ids.h"
#include "http/api_error.h"
#include "orders/order_state.h"
#include "records/request_fields.h"

namespace zumbra::routes {

RouteState require_route(storage::Database& db, const std::string& store_id,
                         const std::string& route_id) {
  // A malformed id fails before any query. A route of another store fails the query's store filter
  // and gets the same 404.
  if (!is_record_id(route_id)) throw http::ApiError(404, "ROUTE_NOT_FOUND", "Rota não encontrada.");
  const auto row = db.query_one(
      "SELECT id, shift_id, status, motoboy_id FROM routes WHERE id = ? AND store_id = ?",
      {route_id, store_id});
  if (!row) throw http::ApiError(404, "ROUTE_NOT_FOUND", "Rota não encontrada.");
  return {row->text(0), row->text(1), row->text(2), row->optional_text(3)};
}

std::vector<PlannedStop> plan_stops(storage::Database& db, const std::string& store_id,
                                    const std::string& shift_id,
                                    const std::vector<std::string>& chosen,
                                    const std::optional<std::string>& keep_route_id) {
  std::vector<PlannedStop> stops;
  std::set<std::string> placed;
  std::map<std::string, int> group_position;
  int next_position = 1;
  const auto place = [&](const std::string& id, int position) {
    if (placed.insert(id).second) stops.push_back({id, position});
  };
  for (const std::string& id : chosen) {
    // Duplicates, and orders already pulled in as group members, are skipped before any check
    // runs.
    if (placed.count(id)) continue;
    const orders::OrderState order = orders::require_order_state(db, store_id, id);
    if (order.shift_id != shift_id) {
      throw records::conflict("ORDER_OTHER_SHIFT", "Um dos pedidos não é deste turno.");
    }
    // Orders already on the route being edited skip the pending, fulfillment and confirmation
    // checks, so assigned or dispatched orders that are kept still pass.
    const bool already_here = keep_route_id && order.route_id == keep_route_id;
    if (!already_here) {
      if (order.status != orders::OrderStatus::kPending || order.fulfillment != "OWN_DELIVERY") {
        throw records::conflict("ORDER_NOT_PENDING",
                                "Só pedidos nos Pendentes podem entrar em uma rota. Atualize a "
                                "tela e tente de novo.");
      }
      const auto waiting = db.query_one(
          "SELECT 1 FROM orders WHERE id = ? AND source = 'IFOOD' AND ifood_confirmed_at IS NULL",
          {id});
      if (waiting) {
        throw records::conflict("ORDER_NOT_CONFIRMED",
                                "Um dos pedidos ainda aguarda confirmação no Gestor.");
      }
    }
    if (!order.group_id) {
      place(id, next_position++);
      continue;
    }
    // The first member of a group to be seen takes the next position, and later members reuse it.
    // Example: chosen A (no group), B and C (group G), D. A gets 1. B gets 2, along with G's other
    // pending members, C among them. C is then skipped as already placed. D gets 3.
    auto [it, fresh] = group_position.emplace(*order.group_id, next_position);
    if (fresh) ++next_position;
    place(id, it->second);
    // The rest of the group travels with it.
    for (const auto& row :
         db.query("SELECT o.id FROM orders o WHERE o.group_id = ? AND o.store_id = ? AND"
                  " (o.status = 'PENDING' OR (o.status IN ('ASSIGNED', 'DISPATCHED') AND o.id IN"
                  "  (SELECT order_id FROM route_orders WHERE route_id = ?)))"
                  " ORDER BY o.created_at, o.id",
                  {*order.group_id, store_id, keep_route_id.value_or("")})) {
      place(row.text(0), it->second);
    }
  }
  return stops;
}

}  // namespace zumbra::routes
