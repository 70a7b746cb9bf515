#pragma once

#include "auth/bearer.h"
#include "http/router.h"
#include "realtime/publisher.h"

namespace zumbra::realtime {

// POST /realtime/publish {"event": "new_order"}: announces an event to the
// caller's own store. Only registered when the `realtime-publish-trigger`
// setting is on (test and trial set-ups); off by default.
void register_publish_trigger_route(http::Router& router, const auth::Authenticator& authenticator,
                                    Publisher& publisher);

}  // namespace zumbra::realtime
