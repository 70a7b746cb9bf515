/*
 * Registers the order-page iFood routes: live details of a shift order, plus cancellation reasons
 * and requests for both shift orders and held intake records. The two kinds share reasons_of and
 * request_cancellation. They differ in how the target is loaded and checked (require_ifood_order
 * versus require_held) and in which realtime event is announced. Target checks run as
 * request_cancellation's callback, so they read the order inside the same transaction that records
 * the request.
 */
#include "common/clock.h"
#include "http/json_body.h"
#include "marketplace/cancellation_requests.h"
#include "marketplace/ifood_routes/cancellation_body.h"
#include "marketplace/ifood_routes/cancellation_flow.h"
#include "marketplace/ifood_routes/details_privacy.h"
#include "marketplace/ifood_routes/ifood_order_ref.h"
#include "marketplace/ifood_routes/ifood_routes.h"
#include "marketplace/ifood_routes/merchant_json.h"
#include "marketplace/intake_record.h"
#include "marketplace/link_failure.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

// A held order the operator may still ask about: cancelled ones are final, the others have left
// the held list.
IntakeRecord require_held(storage::Database& db, const std::string& store_id,
                          const std::string& id) {
  IntakeRecord record = require_intake(db, store_id, id);
  // Cancelled records stay reachable, so their reasons answer empty and a request gets 409
  // ORDER_CANCELLED instead of 404.
  if (record.state != IntakeState::kHeld && record.state != IntakeState::kCancelled) {
    throw http::ApiError(404, "HELD_ORDER_NOT_FOUND", "Pedido em espera não encontrado.");
  }
  return record;
}

nlohmann::json reasons_of(MarketplaceParts& parts, const std::string& store_id,
                          const std::string& external_id) {
  // Link failures are answered through through_link, like every other iFood call here.
  const auto reasons =
      through_link([&] { return parts.link.cancellation_reasons(store_id, external_id); });
  return cancel_reasons_json(reasons);
}

}  // namespace

void register_order_ifood_routes(http::Router& router, MarketplaceParts& parts) {
  router.get("/order/{orderId}/ifood-details", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    const IfoodOrderRef order =
        require_ifood_order(parts.deps.db, caller.store_id, context.params.at("orderId"));
    nlohmann::json details =
        through_link([&] { return parts.link.order_details(caller.store_id, order.external_id); });
    // iFood keeps answering the customer's document; the console forgets it with the rest.
    if (!details.is_object() ||
        customer_data_expired(order.created_at, order.scheduled_delivery_at, now_epoch_ms())) {
      if (!details.is_object()) details = nlohmann::json::object();
      details["customer"] = nullptr;
    }
    return http::json_response(200, details);
  });

  router.get(
      "/order/{orderId}/cancellation-reasons", [&parts](const http::RequestContext& context) {
        const auth::Caller caller =
            records::require_staff(parts.deps.authenticator, context.request);
        const IfoodOrderRef order =
            require_ifood_order(parts.deps.db, caller.store_id, context.params.at("orderId"));
        // A cancelled order answers an empty list without asking iFood.
        if (order.cancelled) return http::json_response(200, nlohmann::json::array());
        return http::json_response(200, reasons_of(parts, caller.store_id, order.external_id));
      });

  router.post("/order/{orderId}/request-cancellation", [&parts](
                                                           const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    // The body is read before the order lookup, so a malformed body is a 400 even for an unknown
    // order.
    const CancellationAsk ask = read_cancellation_ask(http::parse_json_object(context.request));
    const std::string& order_id = context.params.at("orderId");
    request_cancellation(
        parts, caller, ask,
        [&] {
          // The order is reread inside the transaction, so a request recorded by a concurrent
          // click is seen here as cancellation_requested.
          const IfoodOrderRef order = require_ifood_order(parts.deps.db, caller.store_id, order_id);
          if (order.cancelled) throw order_cancelled_error();
          if (order.cancellation_requested) throw cancellation_already_requested();
          return CancellationTarget{order.intake_id, order.external_id};
        },
        realtime::Event::DashboardUpdated);
    return http::no_content();
  });

  router.get("/order/held/{id}/cancellation-reasons", [&parts](
                                                          const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    const IntakeRecord held = require_held(parts.deps.db, caller.store_id, context.params.at("id"));
    // A cancelled held record answers an empty list without asking iFood.
    if (held.state == IntakeState::kCancelled) {
      return http::json_response(200, nlohmann::json::array());
    }
    return http::json_response(200, reasons_of(parts, caller.store_id, held.external_id));
  });

  router.post(
      "/order/held/{id}/request-cancellation", [&parts](const http::RequestContext& context) {
        const auth::Caller caller =
            records::require_staff(parts.deps.authenticator, context.request);
        const CancellationAsk ask = read_cancellation_ask(http::parse_json_object(context.request));
        const std::string& id = context.params.at("id");
        request_cancellation(
            parts, caller, ask,
            [&] {
              const IntakeRecord held = require_held(parts.deps.db, caller.store_id, id);
              if (held.state == IntakeState::kCancelled) throw order_cancelled_error();
              // Held records carry their own requested instant on the intake record rather than on
              // an orders row.
              if (held.cancellation_requested_at) throw cancellation_already_requested();
              // For a held record the intake id is the record's own id. Shift orders use the
              // joined marketplace_orders id instead.
              return CancellationTarget{held.id, held.external_id};
            },
            realtime::Event::HeldUpdated);
        return http::no_content();
      });
}

}  // namespace zumbra::marketplace
