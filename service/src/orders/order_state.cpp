/*
 * Loads the part of one order that decisions look at, scoped to a store, and offers guards that
 * throw a 404 or 409 before a handler changes an order. Handlers load the order with
 * load_order_state or require_order_state first, then call the guards they need, most of which
 * take that OrderState.
 */
#include "orders/order_state.h"

#include "common/ids.h"
#include "http/api_error.h"
#include "records/request_fields.h"

namespace zumbra::orders {

std::optional<OrderState> load_order_state(storage::Database& db, const std::string& store_id,
                                           const std::string& order_id) {
  // A malformed id returns nothing without querying, so it answers 404 like an unknown one.
  if (!is_record_id(order_id)) return std::nullopt;
  // The route columns come only from a route still pending, assigned or dispatched; when there is
  // none, the left joins leave them null.
  const auto row = db.query_one(
      "SELECT o.id, o.shift_id, o.status, o.source, o.fulfillment, o.group_id, o.latitude,"
      " o.longitude, o.amount_to_collect_cents, r.id, r.status, r.motoboy_id"
      " FROM orders o"
      " LEFT JOIN route_orders ro ON ro.order_id = o.id AND ro.route_id IN"
      "  (SELECT id FROM routes WHERE status IN ('PENDING', 'ASSIGNED', 'DISPATCHED'))"
      " LEFT JOIN routes r ON r.id = ro.route_id"
      " WHERE o.id = ? AND o.store_id = ?",
      {order_id, store_id});
  if (!row) return std::nullopt;
  OrderState state;
  state.id = row->text(0);
  state.shift_id = row->optional_text(1);
  // Status text missing from the name table is read as PENDING.
  state.status = parse_status(row->text(2)).value_or(OrderStatus::kPending);
  state.source = row->text(3);
  state.fulfillment = row->text(4);
  state.group_id = row->optional_text(5);
  state.latitude = row->optional_real(6);
  state.longitude = row->optional_real(7);
  state.amount_to_collect_cents = row->optional_integer(8);
  state.route_id = row->optional_text(9);
  state.route_status = row->optional_text(10);
  state.route_motoboy_id = row->optional_text(11);
  return state;
}

OrderState require_order_state(storage::Database& db, const std::string& store_id,
                               const std::string& order_id) {
  auto state = load_order_state(db, store_id, order_id);
  if (!state) throw http::ApiError(404, "ORDER_NOT_FOUND", "Pedido não encontrado.");
  return *state;
}

void require_open_shift_order(storage::Database& db, const OrderState& order) {
  // An order with no shift id counts as not open, and so does one whose shift row is missing.
  const auto row = order.shift_id
                       ? db.query_one("SELECT status FROM shifts WHERE id = ?", {*order.shift_id})
                       : std::nullopt;
  if (!row || row->text(0) != "OPEN") {
    throw records::conflict("SHIFT_CLOSED",
                            "Este pedido não está em um turno aberto e não pode ser alterado.");
  }
}

void require_transition(const OrderState& order, OrderStatus to) {
  // Final states get their own sentences; any other refusal, such as a move to the status the
  // order already has, gets the generic conflict.
  if (may_transition(order.status, to)) return;
  if (order.status == OrderStatus::kCancelled) {
    throw records::conflict("ORDER_CANCELLED",
                            "Este pedido foi cancelado e não pode ser alterado.");
  }
  if (order.status == OrderStatus::kDelivered) {
    throw records::conflict("ORDER_DELIVERED",
                            "Este pedido já foi entregue e não pode ser alterado.");
  }
  throw records::conflict("ORDER_STATUS_CONFLICT",
                          "A situação atual do pedido não permite esta ação. Atualize a tela.");
}

void require_no_open_problem(storage::Database& db, const std::string& order_id) {
  // Any linked problem still OPEN blocks the action; closed problems on the same order do not.
  const auto open = db.query_one(
      "SELECT 1 FROM delivery_problem_orders po JOIN delivery_problems p ON p.id = po.problem_id"
      " WHERE po.order_id = ? AND p.status = 'OPEN'",
      {order_id});
  if (open) {
    throw records::conflict(
        "OPEN_DELIVERY_PROBLEM",
        "Este pedido tem um problema de entrega em aberto. Aguarde a volta do motoboy.");
  }
}

}  // namespace zumbra::orders
