/*
 * Moves held scheduled marketplace orders into a store's open shift and expires held orders left
 * undecided. release_due_orders moves each due, confirmed SCHEDULED row from held to in-shift
 * inside one transaction, enters it into the current shift, and publishes HeldUpdated and NewOrder
 * after commit. sweep_held_orders calls it for each store with an open shift and due orders. It
 * then records stores whose release times fell since the last pass and expires stale held rows in
 * a second transaction. Last, it publishes HeldUpdated to each recorded store.
 */
#include "marketplace/release.h"

#include <set>

#include "marketplace/held_rules.h"
#include "marketplace/intake_record.h"
#include "marketplace/shift_entry.h"
#include "shifts/shift_repository.h"

namespace zumbra::marketplace {

int release_due_orders(storage::Database& db, const stores::StoreRepository& stores,
                       realtime::Publisher& publisher, const std::string& store_id,
                       std::int64_t now_ms) {
  const int released = db.transaction([&] {
    const auto shift = shifts::ShiftRepository(db).current(store_id);
    const auto store = stores.find(store_id);
    // With no open shift or an unknown store nothing is released, and the orders stay held for a
    // later pass.
    if (!shift || !store) return 0;
    int count = 0;
    for (const auto& row : db.query(
             "SELECT id FROM marketplace_orders WHERE store_id = ? AND state = 'HELD'"
             " AND held_reason = 'SCHEDULED' AND release_at <= ? AND ifood_confirmed_at IS NOT NULL"
             " ORDER BY release_at, id",
             {store_id, now_ms})) {
      // A false claim skips the row, so it is neither entered into the shift nor counted.
      if (!claim_intake(db, row.text(0), IntakeState::kHeld, IntakeState::kInShift, now_ms)) {
        continue;
      }
      enter_shift(db, *store, shift->id, *find_intake(db, store_id, row.text(0)), now_ms);
      ++count;
    }
    return count;
  });
  // Nothing is published when no order entered.
  if (released > 0) {
    publisher.publish(store_id, realtime::Event::HeldUpdated);
    publisher.publish(store_id, realtime::Event::NewOrder);
  }
  return released;
}

void sweep_held_orders(storage::Database& db, const stores::StoreRepository& stores,
                       realtime::Publisher& publisher, std::int64_t since_ms, std::int64_t now_ms) {
  for (const auto& row :
       db.query("SELECT DISTINCT m.store_id FROM marketplace_orders m"
                " JOIN shifts s ON s.store_id = m.store_id AND s.status = 'OPEN'"
                " WHERE m.state = 'HELD' AND m.held_reason = 'SCHEDULED' AND m.release_at <= ?"
                " AND m.ifood_confirmed_at IS NOT NULL",
                {now_ms})) {
    release_due_orders(db, stores, publisher, row.text(0), now_ms);
  }

  std::set<std::string> changed;
  // The window (since_ms, now_ms] catches every store whose release time passed since the previous
  // pass, whether or not its orders could enter, so orders still held are announced. A release_at
  // equal to since_ms was already caught by the previous pass.
  for (const auto& row :
       db.query("SELECT DISTINCT store_id FROM marketplace_orders WHERE state = 'HELD'"
                " AND held_reason = 'SCHEDULED' AND release_at > ? AND release_at <= ?",
                {since_ms, now_ms})) {
    changed.insert(row.text(0));
  }

  // Arrival long enough ago is necessary for being stale; the rule itself decides.
  db.transaction([&] {
    for (const auto& row :
         db.query("SELECT id, store_id, received_at, release_at FROM marketplace_orders"
                  " WHERE state = 'HELD' AND received_at <= ? ORDER BY id",
                  {now_ms - kHeldLifetimeMs})) {
      // Only a successful claim marks the store changed, so a row another pass already moved is
      // not announced again.
      if (is_stale(row.integer(2), row.optional_integer(3), now_ms) &&
          claim_intake(db, row.text(0), IntakeState::kHeld, IntakeState::kExpired, now_ms)) {
        changed.insert(row.text(1));
      }
    }
  });
  // A store released above can hear HeldUpdated twice: once from release_due_orders and once here.
  for (const std::string& store_id : changed) {
    publisher.publish(store_id, realtime::Event::HeldUpdated);
  }
}

}  // namespace zumbra::marketplace
