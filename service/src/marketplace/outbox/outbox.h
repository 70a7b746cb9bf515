#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/marketplace_link.h"
#include "storage/database.h"

// What the marketplace must hear, written in the same transaction as the change it reports, so a
// change is never lost when the marketplace is down; OutboxSender delivers it later.
namespace zumbra::marketplace::outbox {

// Adds the notice for each marketplace order among `order_ids` (others are skipped), inside the
// caller's transaction, after the caller updated those orders' rows: the row locks order
// concurrent writers of one order, so each order's notices keep the order of its changes. A
// notice the order already has waiting or delivered is not added twice. Returns the new rows.
std::vector<std::string> enqueue_for_orders(storage::Database& db,
                                            const std::vector<std::string>& order_ids,
                                            Notice notice, std::int64_t now_ms);
std::optional<std::string> enqueue_for_order(storage::Database& db, const std::string& order_id,
                                             Notice notice, std::int64_t now_ms);

}  // namespace zumbra::marketplace::outbox
