#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "marketplace/marketplace_order.h"

namespace zumbra::marketplace::ifood_link {

// iFood's order details as the order the service takes in: who delivers it, where, what the
// courier collects and when it is due. `now_ms` stands in for a creation time iFood did not
// give. Throws std::invalid_argument for details without the order's or the store's id.
MarketplaceOrder order_from_ifood(const nlohmann::json& details, std::int64_t now_ms);

// The fulfillment for iFood's order type and who delivers it: takeout and eating at the store
// are pickups, deliveries made by iFood's couriers are iFood's, the rest are the store's own.
std::string fulfillment_of(const nlohmann::json& details);

}  // namespace zumbra::marketplace::ifood_link
