/*
 * Registers the staff order endpoints: creating a hand-entered order, looking up a returning
 * customer, listing a shift's orders, reading one order, and the status changes staff make by
 * hand. Each handler authenticates the caller first and reaches orders through
 * require_order_state, which scopes them to the caller's store. Writes run in one database
 * transaction made of the OrderState guards and an update. The dashboard event is published only
 * after that transaction returns. Answers that return an order read it back through order_select,
 * so they carry the same record the lists do.
 */
#include "orders/routes.h"

#include "common/clock.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "marketplace/outbox/outbox.h"
#include "orders/create_manual_order.h"
#include "orders/customer_lookup.h"
#include "orders/customer_phone.h"
#include "orders/order_json.h"
#include "orders/order_state.h"
#include "records/cached_read.h"
#include "records/location_token.h"
#include "records/query_params.h"
#include "records/request_fields.h"
#include "routes/route_progress.h"
#include "shifts/shift_repository.h"

namespace zumbra::orders {
namespace {

using records::conflict;

// Dereferences the row without a check, so callers pass only an id that was just created or just
// loaded for the caller's store.
nlohmann::json order_json(storage::Database& db, const std::string& order_id) {
  const auto row = db.query_one(std::string(order_select()) + "WHERE o.id = ?", {order_id});
  return order_to_json(*row);
}

// Orders that waited in the held list before entering the shift (placed by the operator or
// released at their time) are listed only when the caller asks for them with includeHeld=true.
constexpr std::string_view kNotFromHeldList =
    " AND NOT EXISTS (SELECT 1 FROM marketplace_orders m"
    " WHERE m.order_id = o.id AND m.held_reason IS NOT NULL)";

// Absent or false means false, and true means true; any other text, such as 1 or TRUE, is a 400.
bool include_held_orders(std::string_view query) {
  const auto value = records::query_param(query, "includeHeld");
  if (!value || *value == "false") return false;
  if (*value == "true") return true;
  throw records::bad_request("INVALID_FIELD",
                             "O parâmetro \"includeHeld\" deve ser true ou false.");
}

void publish(const records::DispatchDeps& deps, const std::string& store_id) {
  deps.publisher.publish(store_id, realtime::Event::DashboardUpdated);
}

}  // namespace

void register_order_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.post("/order/manual", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // The body is checked before the store lookup, so a bad body answers 400 even for an unknown
    // store.
    const ManualOrderInput input = parse_manual_order(http::parse_json_object(context.request));
    const auto store = deps.stores.find(caller.store_id);
    if (!store) throw http::not_found_error();
    const std::string id =
        create_manual_order(deps.db, *store, input, deps.location_key, now_epoch_ms());
    deps.publisher.publish(caller.store_id, realtime::Event::NewOrder);
    return http::json_response(201, order_json(deps.db, id));
  });

  // A known phone offers the address of the customer's last order; stores may turn it off.
  router.post("/order/customer-lookup", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto phone = records::optional_trimmed(body, "customerPhone", kCustomerPhoneChars);
    const auto store = deps.stores.find(caller.store_id);
    if (!store) throw http::not_found_error();
    // A missing phone, or a store that does not remember customers, answers found: false without
    // querying.
    if (!phone || !store->remember_customers) {
      return http::json_response(200, returning_customer_json(std::nullopt));
    }
    return http::json_response(
        200, returning_customer_json(find_returning_customer(deps.db, caller.store_id, *phone)));
  });

  router.get("/order/shift/{shiftId}", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string& shift_id = context.params.at("shiftId");
    const bool include_held = include_held_orders(context.request.query);
    return records::cached_json_read(deps.read_cache, caller.store_id, context.request, [&] {
      // Rows are read in one transaction; the answer is written after it ends.
      const storage::Rows rows = deps.db.read_transaction([&] {
        // The shift is checked against the caller's store inside the same read transaction; the
        // order query itself filters only by shift id.
        shifts::ShiftRepository(deps.db).require(caller.store_id, shift_id);
        // Ordering by id after created_at keeps orders made in the same millisecond in a fixed
        // order.
        return deps.db.query(order_select() + "WHERE o.shift_id = ?" +
                                 (include_held ? "" : std::string(kNotFromHeldList)) +
                                 " ORDER BY o.created_at, o.id",
                             {shift_id});
      });
      return orders_json_text(rows);
    });
  });

  router.get("/order/{orderId}", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // The store-scoped lookup and the full read happen in one read transaction, so both see the
    // same data.
    const nlohmann::json order = deps.db.read_transaction([&] {
      const OrderState state =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      return order_json(deps.db, state.id);
    });
    return http::json_response(200, order);
  });

  // The customer came to the counter: the order leaves the panel but stays on record.
  router.patch("/order/{orderId}/picked-up", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const OrderState order =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      require_open_shift_order(deps.db, order);
      // Taken once, so delivered_at and the outbox notice share one time.
      const std::int64_t now = now_epoch_ms();
      if (order.status != OrderStatus::kPending) {
        throw conflict("ORDER_NOT_PENDING",
                       "Só pedidos nos Pendentes podem ser marcados como retirada.");
      }
      // The order becomes a delivered pickup and leaves any group; its delivery fee and manual fee
      // mark are cleared.
      deps.db.execute(
          "UPDATE orders SET status = 'DELIVERED', fulfillment = 'PICKUP', delivered_at = ?,"
          " group_id = NULL, delivery_fee_cents = NULL, fee_set_manually_at = NULL"
          " WHERE id = ?",
          {now, order.id});
      // Queued inside the same transaction as the status change.
      marketplace::outbox::enqueue_for_order(deps.db, order.id, marketplace::Notice::kDelivered,
                                             now);
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.patch("/order/{orderId}/dismiss-cancelled", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const OrderState order =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      // There is no open-shift check here, so a cancelled order from any shift can be dismissed.
      if (order.status != OrderStatus::kCancelled) {
        throw conflict("ORDER_NOT_CANCELLED", "Só pedidos cancelados podem ser dispensados.");
      }
      // The IS NULL condition keeps the first dismissal time; a repeated call changes nothing but
      // still publishes.
      deps.db.execute(
          "UPDATE orders SET cancel_dismissed_at = ? WHERE id = ? AND cancel_dismissed_at IS NULL",
          {now_epoch_ms(), order.id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.post("/order/{orderId}/cancel-manual", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const OrderState order =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      // The checks run as source, then shift, then status, so an iFood order reports
      // NOT_MANUAL_ORDER even in a closed shift.
      if (order.source != "MANUAL") {
        throw conflict("NOT_MANUAL_ORDER",
                       "Só pedidos lançados no painel podem ser cancelados aqui. Pedidos do iFood "
                       "são cancelados pelo iFood.");
      }
      require_open_shift_order(deps.db, order);
      require_transition(order, OrderStatus::kCancelled);
      // Cancelled after leaving, the trip was made: the courier keeps it on his card and the
      // store decides whether that fee is paid.
      const bool out = order.route_status == "DISPATCHED";
      // cancelled_from_motoboy_id gets the route's courier only when the route is dispatched and
      // has one; otherwise it is set to null.
      deps.db.execute(
          "UPDATE orders SET status = 'CANCELLED', cancelled_at = ?,"
          " cancelled_from_motoboy_id = ? WHERE id = ?",
          {now_epoch_ms(),
           out && order.route_motoboy_id ? storage::SqlParam(*order.route_motoboy_id) : nullptr,
           order.id});
      // With this order cancelled, its route may have no live orders left, so finish_route_if_done
      // is asked to close it.
      if (order.route_id) routes::finish_route_if_done(deps.db, *order.route_id, now_epoch_ms());
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.post("/order/{orderId}/gestor-accepted", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const OrderState order =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      // Only the confirmation time changes, and the IS NULL condition keeps the first one, so a
      // repeat changes nothing.
      if (order.source != "IFOOD") {
        throw conflict("NOT_IFOOD_ORDER", "Este pedido não veio do iFood.");
      }
      deps.db.execute(
          "UPDATE orders SET ifood_confirmed_at = ? WHERE id = ? AND ifood_confirmed_at IS NULL",
          {now_epoch_ms(), order.id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.patch("/order/{orderId}/delivered", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // Only true is taken; false is a 400 because a delivery cannot be unmarked here.
    if (!records::required_bool(body, "delivered")) {
      throw records::bad_request("INVALID_FIELD",
                                 "Uma entrega marcada não pode ser desmarcada por aqui.");
    }
    deps.db.transaction([&] {
      const OrderState order =
          require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      require_open_shift_order(deps.db, order);
      // Only dispatched orders qualify; a pending pickup goes through picked-up instead.
      if (order.status != OrderStatus::kDispatched) {
        throw conflict("ORDER_NOT_DISPATCHED",
                       "Só pedidos em rota podem ser marcados como entregues.");
      }
      // A failed delivery that is still open blocks marking the order delivered from the panel.
      require_no_open_problem(deps.db, order.id);
      routes::mark_delivered(deps.db, order.id, std::nullopt, now_epoch_ms());
      if (order.route_id) routes::finish_route_if_done(deps.db, *order.route_id, now_epoch_ms());
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });
}

}  // namespace zumbra::orders
