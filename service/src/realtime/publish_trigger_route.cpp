/*
 * Registers a POST route that lets an authenticated caller announce a named event through the
 * given publisher, answering with no content.
 */
#include "realtime/publish_trigger_route.h"

#include "http/api_error.h"
#include "http/json_body.h"
#include "realtime/relay_payload.h"

namespace zumbra::realtime {

void register_publish_trigger_route(http::Router& router, const auth::Authenticator& authenticator,
                                    Publisher& publisher) {
  router.post("/realtime/publish", [&](const http::RequestContext& context) {
    const auth::Caller caller = authenticator.require(context.request);
    const auto body = http::parse_json_object(context.request);
    // An unknown event name is refused with 400 UNKNOWN_EVENT, and the store is always the
    // caller's own, never taken from the body.
    const auto event = event_from_name(http::required_string(body, "event"));
    if (!event) throw http::ApiError(400, "UNKNOWN_EVENT", "Evento desconhecido.");
    publisher.publish(caller.store_id, *event);
    return http::no_content();
  });
}

}  // namespace zumbra::realtime
