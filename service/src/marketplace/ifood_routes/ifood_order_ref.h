#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::marketplace {

// What the iFood requests of a shift order need to know of it.
struct IfoodOrderRef {
  std::string order_id;
  std::string external_id;  // iFood's order id
  std::string intake_id;    // its marketplace_orders row
  bool cancelled = false;
  bool cancellation_requested = false;
  std::int64_t created_at = 0;
  std::optional<std::int64_t> scheduled_delivery_at;
};

// The store's shift order: 404 ORDER_NOT_FOUND when unknown (or another store's), 409
// NOT_IFOOD_ORDER when it did not come from iFood.
IfoodOrderRef require_ifood_order(storage::Database& db, const std::string& store_id,
                                  const std::string& order_id);

}  // namespace zumbra::marketplace
