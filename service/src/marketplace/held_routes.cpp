/*
 * Registers the staff HTTP routes for held orders and open disputes, each a thin adapter onto the
 * HeldOrders in parts. Every handler first resolves the caller with records::require_staff and
 * passes only that caller's store_id, so the request itself never picks the store. The {id} path
 * segment names a held order inside that store. The current time is read once per request with
 * now_epoch_ms and handed down.
 */
#include "common/clock.h"
#include "http/json_body.h"
#include "marketplace/routes.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {

void register_held_routes(http::Router& router, MarketplaceParts& parts) {
  router.get("/order/held", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    // list already returns serialized JSON text, so it goes out through json_text_response instead
    // of being parsed and dumped again.
    return http::json_text_response(200, parts.held.list(caller.store_id, now_epoch_ms()));
  });

  router.post("/order/held/discard-all", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    const int discarded = parts.held.discard_all(caller.store_id, now_epoch_ms());
    return http::json_response(200, {{"discarded", discarded}});
  });

  // The dispatch route maps onto place, which answers with the Order record the held order became.
  router.post("/order/held/{id}/dispatch", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    return http::json_response(
        200, parts.held.place(caller.store_id, context.params.at("id"), now_epoch_ms()));
  });

  router.post("/order/held/{id}/discard", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    parts.held.discard(caller.store_id, context.params.at("id"), now_epoch_ms());
    return http::no_content();
  });

  router.post("/order/held/{id}/gestor-accepted", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    parts.held.accept_in_gestor(caller.store_id, context.params.at("id"), now_epoch_ms());
    return http::no_content();
  });

  router.get("/order/disputes/open", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    return http::json_response(200, parts.held.open_disputes(caller.store_id));
  });
}

}  // namespace zumbra::marketplace
