#pragma once

#include "http/router.h"
#include "marketplace/marketplace_parts.h"

namespace zumbra::marketplace {

// Held orders, disputes, the day's iFood summary, the iFood stores' status and, when it is on,
// the sandbox marketplace. Registered before the order routes: /order/held is not an order id.
void register_marketplace_routes(http::Router& router, MarketplaceParts& parts);

void register_held_routes(http::Router& router, MarketplaceParts& parts);
void register_summary_route(http::Router& router, const records::DispatchDeps& deps);
void register_store_status_route(http::Router& router, MarketplaceParts& parts);
void register_sandbox_routes(http::Router& router, MarketplaceParts& parts);
void register_ready_route(http::Router& router, MarketplaceParts& parts);

}  // namespace zumbra::marketplace
