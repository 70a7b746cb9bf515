/*
 * Registers the HTTP handlers that build, dispatch, edit, undo and conclude a shift's routes, plus
 * the route list and free-courier reads. Each write handler checks staff access first, then runs
 * its checks and changes inside one database transaction. It publishes a dashboard update only
 * after that transaction returns, so a request that throws publishes nothing. Route status runs
 * from PENDING or ASSIGNED to DISPATCHED, and ends in COMPLETED or CANCELLED.
 */
#include "routes/routes.h"

#include <set>

#include "common/clock.h"
#include "common/ids.h"
#include "couriers/roster.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "records/cached_read.h"
#include "records/request_fields.h"
#include "routes/route_list.h"
#include "routes/route_progress.h"
#include "routes/route_state.h"
#include "shifts/shift_repository.h"

namespace zumbra::routes {
namespace {

using records::conflict;

// A route is closed when its status is anything outside these three, such as COMPLETED or
// CANCELLED.
bool is_open_route(const RouteState& route) {
  return route.status == "PENDING" || route.status == "ASSIGNED" || route.status == "DISPATCHED";
}

void require_open(const RouteState& route) {
  if (!is_open_route(route)) {
    throw conflict("ROUTE_CLOSED", route.status == "COMPLETED" ? "Esta rota já foi concluída."
                                                               : "Esta rota foi desfeita.");
  }
}

// The courier must be on the shift's roster and must have no route still open in this shift.
void require_free_courier(storage::Database& db, const std::string& shift_id,
                          const std::string& motoboy_id) {
  if (!couriers::is_scheduled(db, shift_id, motoboy_id)) {
    throw conflict("MOTOBOY_NOT_SCHEDULED", "Este motoboy não está na escala do turno.");
  }
  if (couriers::has_open_route(db, shift_id, motoboy_id)) {
    throw conflict("MOTOBOY_BUSY",
                   "Este motoboy já tem uma rota em aberto. Escolha outro motoboy ou conclua a "
                   "rota dele.");
  }
}

void place_stops(storage::Database& db, const std::string& route_id,
                 const std::vector<PlannedStop>& stops, const std::string& order_status) {
  for (const PlannedStop& stop : stops) {
    // Deleting first means that re-placing an order already on the route updates its position
    // instead of adding a second row.
    db.execute("DELETE FROM route_orders WHERE route_id = ? AND order_id = ?",
               {route_id, stop.order_id});
    db.execute("INSERT INTO route_orders (route_id, order_id, position) VALUES (?, ?, ?)",
               {route_id, stop.order_id, std::int64_t{stop.position}});
    // Delivered and cancelled orders keep their status wherever they are placed.
    db.execute(
        "UPDATE orders SET status = ? WHERE id = ? AND status NOT IN ('DELIVERED', 'CANCELLED')",
        {order_status, stop.order_id});
  }
}

}  // namespace

void register_route_routes(http::Router& router, const records::DispatchDeps& deps) {
  // Rows are read in fetch_route_rows' own read transaction and written after it ends. The answer
  // is produced through the read cache for the caller's store.
  router.get("/route/shift/{shiftId}", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    return records::cached_json_read(deps.read_cache, caller.store_id, context.request, [&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return routes_json_text(fetch_route_rows(deps.db, shift.id));
    });
  });

  router.get("/route/shift/{shiftId}/motoboys", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // The shift lookup and the free-courier read share one read transaction.
    const nlohmann::json free = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return couriers::free_couriers(deps.db, shift.id);
    });
    return http::json_response(200, free);
  });

  router.post("/route", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const std::string shift_id = http::required_string(body, "shiftId");
    const std::vector<std::string> chosen = records::required_id_list(body, "orderIds");
    const auto motoboy_id = http::optional_string(body, "motoboyId");
    // Checks run in order: open shift, free courier when one is named, then each order through
    // plan_stops. Any failure throws before the route row is written.
    const std::string route_id = deps.db.transaction([&] {
      shifts::ShiftRepository(deps.db).require_open(caller.store_id, shift_id);
      if (motoboy_id) require_free_courier(deps.db, shift_id, *motoboy_id);
      const auto stops = plan_stops(deps.db, caller.store_id, shift_id, chosen, std::nullopt);
      std::string id = new_record_id();
      // With a courier the route starts ASSIGNED, and without one it starts PENDING. Its orders
      // become ASSIGNED either way.
      deps.db.execute(
          "INSERT INTO routes (id, store_id, shift_id, motoboy_id, status, created_at)"
          " VALUES (?, ?, ?, ?, ?, ?)",
          {id, caller.store_id, shift_id, motoboy_id ? storage::SqlParam(*motoboy_id) : nullptr,
           std::string(motoboy_id ? "ASSIGNED" : "PENDING"), now_epoch_ms()});
      place_stops(deps.db, id, stops, "ASSIGNED");
      return id;
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_response(201, {{"id", route_id}});
  });

  // The console sends a route out when the courier's app could not.
  router.patch("/route/{routeId}/dispatch", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const RouteState route =
          require_route(deps.db, caller.store_id, context.params.at("routeId"));
      shifts::ShiftRepository(deps.db).require_open(caller.store_id, route.shift_id);
      // Only an ASSIGNED route can be sent out. A PENDING one gets a message about choosing a
      // courier first.
      if (route.status != "ASSIGNED") {
        throw conflict("ROUTE_NOT_WAITING",
                       route.status == "PENDING"
                           ? "A rota ainda não tem motoboy. Escolha um motoboy antes de despachar."
                           : "Esta rota não está aguardando despacho.");
      }
      dispatch_route(deps.db, route.id, now_epoch_ms());
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });

  // Delivered and cancelled orders stay where they are; the others become exactly the list sent.
  router.put("/route/{routeId}/orders", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // Every order unticked: the console keeps delivered and cancelled ones in the list, so an
    // empty one means a route left with nothing, which is what undoing the route is for.
    const auto listed = body.find("orderIds");
    // An empty array is caught here, and required_id_list is not called for it. The refusal waits
    // until the route and shift checks pass, so a closed route reports that first.
    const bool emptied = listed != body.end() && listed->is_array() && listed->empty();
    const std::vector<std::string> wanted =
        emptied ? std::vector<std::string>{} : records::required_id_list(body, "orderIds");
    deps.db.transaction([&] {
      const RouteState route =
          require_route(deps.db, caller.store_id, context.params.at("routeId"));
      shifts::ShiftRepository(deps.db).require_open(caller.store_id, route.shift_id);
      require_open(route);
      if (emptied) {
        throw conflict("ROUTE_WITHOUT_ORDERS",
                       "Uma rota precisa de pelo menos um pedido. Para devolver todos aos "
                       "Pendentes, use “Desfazer rota”.");
      }
      // Passing the route's own id lets orders already on it get past plan_stops' pending checks.
      const auto stops = plan_stops(deps.db, caller.store_id, route.shift_id, wanted, route.id);
      std::set<std::string> keep;
      for (const PlannedStop& stop : stops) keep.insert(stop.order_id);
      // Assigned or dispatched orders that are on the route but not kept leave it and go back to
      // PENDING. Delivered and cancelled orders are never selected, so they stay.
      for (const auto& row :
           deps.db.query("SELECT o.id FROM route_orders ro JOIN orders o ON o.id = ro.order_id"
                         " WHERE ro.route_id = ? AND o.status IN ('ASSIGNED', 'DISPATCHED')",
                         {route.id})) {
        if (keep.count(row.text(0))) continue;
        deps.db.execute("DELETE FROM route_orders WHERE route_id = ? AND order_id = ?",
                        {route.id, row.text(0)});
        deps.db.execute("UPDATE orders SET status = 'PENDING' WHERE id = ?", {row.text(0)});
      }
      // Kept and added orders take the route's stage: DISPATCHED when the route is out, ASSIGNED
      // otherwise.
      place_stops(deps.db, route.id, stops,
                  route.status == "DISPATCHED" ? "DISPATCHED" : "ASSIGNED");
      // Orders added to a route already out leave with it: the marketplace hears of each one.
      if (route.status == "DISPATCHED") {
        tell_marketplace_of_dispatch(deps.db, route.id, now_epoch_ms());
      }
      // This runs last, after the removed orders have become PENDING, which its problem query
      // requires.
      end_problems_of_orders_taken_off(deps.db, route.id, now_epoch_ms());
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });

  router.patch("/route/{routeId}/cancel", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const RouteState route =
          require_route(deps.db, caller.store_id, context.params.at("routeId"));
      shifts::ShiftRepository(deps.db).require_open(caller.store_id, route.shift_id);
      require_open(route);
      // Any delivered order blocks undoing the route. Such a route can only be edited or
      // concluded.
      const auto delivered = deps.db.query_one(
          "SELECT COUNT(*) FROM route_orders ro JOIN orders o ON o.id = ro.order_id"
          " WHERE ro.route_id = ? AND o.status = 'DELIVERED'",
          {route.id});
      if (delivered->integer(0) > 0) {
        throw conflict("ROUTE_HAS_DELIVERIES",
                       "A rota já tem entregas feitas e não pode ser desfeita. Altere a rota ou "
                       "conclua-a.");
      }
      deps.db.execute("UPDATE routes SET status = 'CANCELLED', cancelled_at = ? WHERE id = ?",
                      {now_epoch_ms(), route.id});
      // Orders go back to PENDING but keep their route_orders rows. Only orders of a returned
      // problem lose theirs in the next call.
      deps.db.execute(
          "UPDATE orders SET status = 'PENDING' WHERE status IN ('ASSIGNED', 'DISPATCHED') AND id"
          " IN (SELECT order_id FROM route_orders WHERE route_id = ?)",
          {route.id});
      end_problems_of_orders_taken_off(deps.db, route.id, now_epoch_ms());
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });

  // Concluding a route that is out counts its remaining orders as delivered.
  router.patch("/route/{routeId}/complete", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const RouteState route =
          require_route(deps.db, caller.store_id, context.params.at("routeId"));
      shifts::ShiftRepository(deps.db).require_open(caller.store_id, route.shift_id);
      if (route.status != "DISPATCHED") {
        throw conflict("ROUTE_NOT_DISPATCHED", "Só rotas em andamento podem ser concluídas.");
      }
      // Any open problem with an order still on the route stops the conclusion before any order
      // changes.
      require_no_open_problem(deps.db, route.id);
      // One instant is used for every delivery and for the route's completion time.
      const std::int64_t now = now_epoch_ms();
      for (const auto& row :
           deps.db.query("SELECT o.id FROM route_orders ro JOIN orders o ON o.id = ro.order_id"
                         " WHERE ro.route_id = ? AND o.status = 'DISPATCHED'",
                         {route.id})) {
        // Each remaining DISPATCHED order counts as delivered by the route's courier, or with no
        // courier when the route has none.
        mark_delivered(deps.db, row.text(0), route.motoboy_id, now);
      }
      // Concludes the route only if no order on it remains outside DELIVERED and CANCELLED.
      finish_route_if_done(deps.db, route.id, now);
    });
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::no_content();
  });
}

}  // namespace zumbra::routes
