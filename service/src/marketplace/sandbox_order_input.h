#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "marketplace/marketplace_order.h"

namespace zumbra::marketplace {

// Reads an order handed to the sandbox marketplace; the field names are the Order record's.
// Throws a 400 with a pt-BR sentence for the first thing that is wrong. Without `ifoodOrderId`
// the order's external_id is left empty for the caller to fill.
MarketplaceOrder parse_sandbox_order(const nlohmann::json& body, std::int64_t now_ms);

// An optional ISO-8601 instant field; a text that is not one is a 400 naming the field.
std::optional<std::int64_t> optional_instant(const nlohmann::json& body, std::string_view field);

}  // namespace zumbra::marketplace
