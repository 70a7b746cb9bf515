#pragma once

#include <cstdint>
#include <string>

#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::marketplace {

// Puts the store's confirmed scheduled orders whose release time has come into its open shift,
// each exactly once even with several instances on one database (one transaction, rows claimed
// in a fixed order). Announces the change after commit; returns how many entered.
int release_due_orders(storage::Database& db, const stores::StoreRepository& stores,
                       realtime::Publisher& publisher, const std::string& store_id,
                       std::int64_t now_ms);

// The periodic pass over every store, covering the time since the previous pass: due scheduled
// orders enter; those whose time came but cannot enter (not confirmed, or no shift) are announced,
// since they now ask for a decision or wait for the shift; held orders nobody decided about in
// time leave the list as expired.
void sweep_held_orders(storage::Database& db, const stores::StoreRepository& stores,
                       realtime::Publisher& publisher, std::int64_t since_ms, std::int64_t now_ms);

}  // namespace zumbra::marketplace
