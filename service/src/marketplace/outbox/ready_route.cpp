#include "common/clock.h"
#include "http/json_body.h"
#include "marketplace/link_failure.h"
#include "marketplace/outbox/outbox.h"
#include "marketplace/routes.h"
#include "orders/order_state.h"
#include "records/request_fields.h"

// "Order ready": the store tells iFood a pickup (or iFood-delivered) order is ready. The mark is
// written with its notice in the outbox, then the request delivers that notice itself, waiting
// a bounded time: iFood's answer decides between "done", "kept and retried" and "refused".
namespace zumbra::marketplace {
namespace {

// Well inside the console's own 45 s wait for this request.
constexpr std::int64_t kReadyWaitMs = 20'000;

struct ReadyMark {
  std::optional<std::string> outbox_id;  // nothing: the order was already marked ready
};

ReadyMark mark_ready(storage::Database& db, const std::string& store_id,
                     const std::string& order_id, std::int64_t now) {
  return db.transaction([&] {
    const orders::OrderState order = orders::require_order_state(db, store_id, order_id);
    if (order.source != "IFOOD") {
      throw records::conflict("NOT_IFOOD_ORDER", "Este pedido não veio do iFood.");
    }
    if (order.status == orders::OrderStatus::kCancelled) {
      throw records::conflict("ORDER_CANCELLED", "Este pedido já foi cancelado.");
    }
    const auto marks = db.query_one(
        "SELECT ifood_confirmed_at, ifood_ready_at, ifood_concluded_at FROM orders WHERE id = ?",
        {order.id});
    if (!marks->is_null(2)) {
      throw records::conflict("IFOOD_ORDER_CONCLUDED", "Este pedido já foi concluído no iFood.");
    }
    if (order.fulfillment == "OWN_DELIVERY") {
      throw records::conflict("READY_NOT_APPLICABLE",
                              "Entregas da loja saem em rota pelo painel; o aviso de pronto é "
                              "para retiradas e entregas pelo iFood.");
    }
    if (marks->is_null(0)) {
      throw records::conflict("ORDER_NOT_CONFIRMED",
                              "O pedido ainda não foi confirmado no Gestor de Pedidos.");
    }
    if (!marks->is_null(1)) return ReadyMark{std::nullopt};
    db.execute("UPDATE orders SET ifood_ready_at = ? WHERE id = ?", {now, order.id});
    const auto id = outbox::enqueue_for_order(db, order.id, Notice::kReadyForPickup, now);
    if (!id) {
      // An iFood order without its marketplace record cannot be told anything.
      throw records::conflict("NOT_IFOOD_ORDER", "Este pedido não veio do iFood.");
    }
    return ReadyMark{id};
  });
}

}  // namespace

void register_ready_route(http::Router& router, MarketplaceParts& parts) {
  router.post("/order/{orderId}/ifood-ready", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    if (!parts.outbox || !parts.link.carries(Notice::kReadyForPickup)) {
      // No marketplace to tell: refuse before marking anything.
      throw api_error_of(ifood::failure_for({.not_configured = true}, ifood::Subject::kOrder));
    }
    const std::int64_t now = now_epoch_ms();
    const ReadyMark mark =
        mark_ready(parts.deps.db, caller.store_id, context.params.at("orderId"), now);
    if (!mark.outbox_id) return http::no_content();
    parts.deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    const outbox::DeliveryResult result =
        parts.outbox->deliver_now(*mark.outbox_id, now_epoch_ms() + kReadyWaitMs);
    switch (result.delivery) {
      case outbox::Delivery::kSent:
      case outbox::Delivery::kSkipped:
        return http::no_content();
      case outbox::Delivery::kPending:
        // Kept: the sender tries again until iFood takes it.
        return http::json_response(202, {{"queued", true}});
      case outbox::Delivery::kFailed:
        break;
    }
    throw api_error_of(result.failure.value_or(ifood::Failure{
        422, "IFOOD_REJECTED", "O iFood recusou o aviso de pedido pronto.", std::nullopt}));
  });
}

}  // namespace zumbra::marketplace
