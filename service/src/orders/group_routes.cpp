/*
 * Serves two staff endpoints: one merges pending delivery orders into one group and the other
 * takes a group apart. Grouping loads each chosen order and checks it with require_groupable. It
 * then checks that all the orders share one shift and lie near the first one, and it does all of
 * this before any row is written, inside one database transaction. Ungrouping checks every
 * member's status and shift, then clears the group only from members still pending. Both endpoints
 * publish a dashboard update only after their transaction has returned.
 */
#include <set>

#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "money/distance.h"
#include "orders/order_state.h"
#include "orders/routes.h"
#include "records/request_fields.h"

namespace zumbra::orders {
namespace {

// Orders this close share a door; farther ones are grouped only when the operator insists.
constexpr double kNearMeters = 20.0;

// Each check throws a 409 with its own code; the shift check runs first, so an order in a closed
// shift reports SHIFT_CLOSED even if it is also not pending.
void require_groupable(storage::Database& db, const OrderState& order) {
  require_open_shift_order(db, order);
  if (order.status != OrderStatus::kPending || order.fulfillment != "OWN_DELIVERY") {
    throw records::conflict("ORDER_NOT_GROUPABLE",
                            "Só pedidos de entrega própria nos Pendentes podem ser agrupados.");
  }
  // iFood orders qualify only once ifood_confirmed_at is set; an order from any other source
  // passes as long as its row exists.
  const auto confirmed = db.query_one(
      "SELECT 1 FROM orders WHERE id = ? AND (source <> 'IFOOD' OR ifood_confirmed_at IS NOT NULL)",
      {order.id});
  if (!confirmed) {
    throw records::conflict("ORDER_NOT_CONFIRMED",
                            "Um dos pedidos ainda aguarda confirmação no Gestor.");
  }
  // The distance check in the route dereferences both coordinates, so an order missing either one
  // is stopped here.
  if (!order.latitude || !order.longitude) {
    throw records::conflict("ORDER_WITHOUT_LOCATION",
                            "Pedidos sem localização no mapa não podem ser agrupados.");
  }
}

}  // namespace

void register_group_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.post("/order/group", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const std::vector<std::string> ids = records::required_id_list(body, "orderIds");
    const bool force = records::optional_bool(body, "force").value_or(false);
    // Checked before the transaction opens, so a list with one order never touches the database.
    if (ids.size() < 2) {
      throw records::bad_request("GROUP_TOO_SMALL",
                                 "Escolha pelo menos dois pedidos para agrupar.");
    }
    const std::string group_id = deps.db.transaction([&] {
      std::vector<OrderState> chosen;
      for (const std::string& id : ids) {
        chosen.push_back(require_order_state(deps.db, caller.store_id, id));
        require_groupable(deps.db, chosen.back());
      }
      // An order without a shift would count as the empty string, but require_open_shift_order has
      // already refused such orders.
      std::set<std::string> shifts;
      for (const OrderState& order : chosen) shifts.insert(order.shift_id.value_or(""));
      if (shifts.size() != 1) {
        throw records::conflict("ORDERS_IN_DIFFERENT_SHIFTS",
                                "Os pedidos escolhidos não são do mesmo turno.");
      }
      // Distances are measured from the first listed order only: two orders 15 m from it on
      // opposite sides pass without force, though they are 30 m apart.
      const OrderState& anchor = chosen.front();
      for (const OrderState& order : chosen) {
        const double meters = money::distance_meters({*anchor.latitude, *anchor.longitude},
                                                     {*order.latitude, *order.longitude});
        if (meters > kNearMeters && !force) {
          throw records::conflict("ORDERS_TOO_FAR",
                                  "Os pedidos estão a mais de 20 m um do outro. Confirme para "
                                  "agrupar mesmo assim.");
        }
      }
      // Joining an order that was already grouped brings its whole group along.
      const std::string new_group = new_record_id();
      // Members of an old group that are no longer pending keep the old group id, so a trip
      // already made keeps its grouping.
      for (const OrderState& order : chosen) {
        if (order.group_id) {
          deps.db.execute(
              "UPDATE orders SET group_id = ? WHERE group_id = ? AND store_id = ? AND status = "
              "'PENDING'",
              {new_group, *order.group_id, caller.store_id});
        }
        deps.db.execute("UPDATE orders SET group_id = ? WHERE id = ?", {new_group, order.id});
      }
      return new_group;
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_response(200, {{"groupId", group_id}});
  });

  router.del("/order/group/{groupId}", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string& group_id = context.params.at("groupId");
    // A malformed id answers 404 without querying.
    if (!is_record_id(group_id)) {
      throw http::ApiError(404, "GROUP_NOT_FOUND", "Grupo não encontrado.");
    }
    deps.db.transaction([&] {
      // The inner join on shifts leaves out members whose shift is null or missing, so a group
      // made only of such members answers 404.
      const auto rows = deps.db.query(
          "SELECT o.status, s.status FROM orders o JOIN shifts s ON s.id = o.shift_id"
          " WHERE o.group_id = ? AND o.store_id = ?",
          {group_id, caller.store_id});
      if (rows.empty()) throw http::ApiError(404, "GROUP_NOT_FOUND", "Grupo não encontrado.");
      // One member in a closed shift, or one that is assigned or dispatched, blocks the whole
      // ungroup; nothing is cleared in that case.
      for (const auto& row : rows) {
        if (row.text(1) != "OPEN") {
          throw records::conflict("SHIFT_CLOSED",
                                  "Este turno já foi fechado e não aceita alterações.");
        }
        if (row.text(0) == "ASSIGNED" || row.text(0) == "DISPATCHED") {
          throw records::conflict("GROUP_IN_ROUTE",
                                  "O grupo está em uma rota. Desfaça ou altere a rota antes de "
                                  "desagrupar.");
        }
      }
      // Delivered and cancelled members keep the group their trip was made and paid as.
      deps.db.execute(
          "UPDATE orders SET group_id = NULL WHERE group_id = ? AND store_id = ? AND status ="
          " 'PENDING'",
          {group_id, caller.store_id});
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });
}

}  // namespace zumbra::orders
