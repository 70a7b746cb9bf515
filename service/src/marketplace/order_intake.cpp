/*
 * Runs each marketplace change in one database transaction and only then announces it. Each method
 * reads the clock once and creates a local Announcements list. intake_apply fills that list while
 * it writes inside db_.transaction, and the list goes to intake_apply::announce only after the
 * transaction returns, so listeners never hear of a change that rolled back. receive looks the
 * store up first and turns a constraint clash into the earlier answer. open_dispute returns the
 * new dispute's id, and the other changes go through apply.
 */
#include "marketplace/order_intake.h"

#include "common/clock.h"
#include "http/api_error.h"

namespace zumbra::marketplace {
namespace {

// An unknown store becomes a 404 here, before any transaction opens, so nothing is written for it.
stores::Store require_store(const stores::StoreRepository& stores, const std::string& store_id) {
  auto store = stores.find(store_id);
  if (!store) throw http::ApiError(404, "STORE_NOT_FOUND", "Loja não encontrada.");
  return *store;
}

}  // namespace

OrderIntake::Received OrderIntake::receive(const std::string& store_id,
                                           const MarketplaceOrder& order) {
  const std::int64_t now = now_epoch_ms();
  const stores::Store store = require_store(stores_, store_id);
  intake_apply::Announcements announcements;
  Received received;
  // A ConstraintError rolls the whole transaction back, so the announcements gathered inside it
  // are dropped with the early return and nothing is announced for the duplicate.
  try {
    received = db_.transaction(
        [&] { return intake_apply::receive(db_, store, order, now, announcements); });
  } catch (const storage::ConstraintError&) {
    // Another instance received the same order at the same moment: its answer stands.
    return intake_apply::received_before(db_, store_id, order.external_id);
  }
  // Announcing comes after commit; any exception other than ConstraintError skips this line, so
  // nothing is announced for a change that did not commit.
  intake_apply::announce(announcements, db_, stores_, publisher_, store_id, now);
  return received;
}

void OrderIntake::confirm(const std::string& store_id, const std::string& external_id) {
  apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    intake_apply::confirm(db_, store_id, external_id, now, out);
  });
}

void OrderIntake::cancel(const std::string& store_id, const std::string& external_id) {
  apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    intake_apply::cancel(db_, store_id, external_id, now, out);
  });
}

void OrderIntake::conclude(const std::string& store_id, const std::string& external_id) {
  apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    intake_apply::conclude(db_, store_id, external_id, now, out);
  });
}

std::string OrderIntake::open_dispute(const std::string& store_id, const std::string& external_id,
                                      const std::optional<std::int64_t>& expires_at) {
  const std::int64_t now = now_epoch_ms();
  intake_apply::Announcements announcements;
  // This path needs the transaction's return value, so it calls db_.transaction directly rather
  // than apply, keeping the same announce-after-commit order.
  std::string id = db_.transaction([&] {
    return intake_apply::open_dispute(db_, store_id, external_id, expires_at, now, announcements);
  });
  intake_apply::announce(announcements, db_, stores_, publisher_, store_id, now);
  return id;
}

void OrderIntake::close_dispute(const std::string& store_id, const std::string& dispute_id) {
  apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    intake_apply::close_dispute(db_, store_id, dispute_id, now, out);
  });
}

void OrderIntake::apply(const std::string& store_id, const Change& change) {
  // now is read once so every change inside the callback is stamped with the same time, and
  // announce receives that same value.
  const std::int64_t now = now_epoch_ms();
  intake_apply::Announcements announcements;
  db_.transaction([&] { change(now, announcements); });
  intake_apply::announce(announcements, db_, stores_, publisher_, store_id, now);
}

}  // namespace zumbra::marketplace
