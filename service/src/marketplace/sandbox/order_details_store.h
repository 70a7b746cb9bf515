#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "marketplace/sandbox/request_bodies.h"
#include "storage/database.h"

namespace zumbra::marketplace::sandbox {

// The sandbox's stand-in for iFood's order answer, kept in the database beside the order so that
// a restart and the customer-data erasure treat it like the real thing. The customer lives in a
// column of its own: erasing it leaves the rest.
//
// Saves the extras of an order the first time it is sent; an order sent again keeps the first.
void save_order_extras(storage::Database& db, const std::string& store_id,
                       const std::string& external_id, const OrderExtras& extras,
                       std::int64_t now_ms);

std::optional<OrderExtras> load_order_extras(storage::Database& db, const std::string& store_id,
                                             const std::string& external_id);

}  // namespace zumbra::marketplace::sandbox
