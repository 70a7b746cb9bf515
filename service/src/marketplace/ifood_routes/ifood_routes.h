#pragma once

#include "http/router.h"
#include "marketplace/marketplace_parts.h"

namespace zumbra::marketplace {

// The iFood stores page: the store's linked iFood stores, their detail, pauses and opening hours.
void register_ifood_merchant_routes(http::Router& router, MarketplaceParts& parts);

// An iFood order's live details, and cancellation requests for shift and held orders.
void register_order_ifood_routes(http::Router& router, MarketplaceParts& parts);

}  // namespace zumbra::marketplace
