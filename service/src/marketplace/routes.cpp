/*
 * Registers all marketplace routes on the router in a fixed order. The sandbox routes are added
 * only when the parts carry a sandbox.
 */
#include "marketplace/routes.h"

#include "marketplace/ifood_routes/ifood_routes.h"

namespace zumbra::marketplace {

void register_marketplace_routes(http::Router& router, MarketplaceParts& parts) {
  register_held_routes(router, parts);
  register_summary_route(router, parts.deps);
  register_store_status_route(router, parts);
  register_ifood_merchant_routes(router, parts);
  register_order_ifood_routes(router, parts);
  register_ready_route(router, parts);
  if (parts.sandbox) register_sandbox_routes(router, parts);
}

}  // namespace zumbra::marketplace
