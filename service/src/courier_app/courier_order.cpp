/*
 * Guards the courier app's order actions. require_courier lets only the courier role through.
 * require_my_order_out loads an order of the caller's store and accepts it only when it is on his
 * route, both route and order are dispatched, and, when asked, its shift is still open.
 */
#include "courier_app/courier_order.h"

#include "http/api_error.h"
#include "records/request_fields.h"

namespace zumbra::courier_app {

auth::Caller require_courier(const auth::Authenticator& authenticator,
                             const http::HttpRequest& request) {
  const auth::Caller caller = authenticator.require(request);
  if (caller.role != auth::Role::kMotoboy) throw http::forbidden_error();
  return caller;
}

orders::OrderState require_my_order_out(storage::Database& db, const auth::Caller& courier,
                                        const std::string& order_id, AfterClose after_close) {
  const auto order = orders::load_order_state(db, courier.store_id, order_id);
  if (!order || order->route_motoboy_id != courier.user_id) {
    throw http::ApiError(404, "ORDER_NOT_FOUND", "Pedido não encontrado nas suas rotas.");
  }
  // A cancelled order gets its own message so the courier knows to bring it back; any other
  // mismatch gets the generic one.
  if (order->route_status != "DISPATCHED" || order->status != orders::OrderStatus::kDispatched) {
    throw records::conflict("ORDER_NOT_OUT",
                            order->status == orders::OrderStatus::kCancelled
                                ? "Este pedido foi cancelado pela loja. Devolva-o à loja."
                                : "Este pedido não está em rota com você.");
  }
  if (after_close == AfterClose::kRefused) {
    const auto shift =
        order->shift_id ? db.query_one("SELECT status FROM shifts WHERE id = ?", {*order->shift_id})
                        : std::nullopt;
    if (!shift || shift->text(0) != "OPEN") {
      throw records::conflict("SHIFT_CLOSED",
                              "A loja já fechou o turno desta rota. Combine com a loja o que "
                              "fazer com este pedido.");
    }
  }
  return *order;
}

}  // namespace zumbra::courier_app
