#pragma once

#include <cstdint>
#include <string>

#include "orders/manual_order.h"
#include "storage/database.h"
#include "stores/store.h"

namespace zumbra::orders {

// Stores a manual order in the store's open shift (409 when none is open); returns its id.
std::string create_manual_order(storage::Database& db, const stores::Store& store,
                                const ManualOrderInput& input, std::string_view location_key,
                                std::int64_t now_ms);

}  // namespace zumbra::orders
