/*
 * Runs the periodic privacy sweep. erase_expired clears customer names and phones on iFood shift
 * orders and on marketplace orders once both their creation time and any scheduled time are more
 * than a day old. It also clears the matching sandbox details and deletes old events and stale
 * SENDING cancellation requests. CustomerDataErasureJob runs it on a PeriodicTask, tells the
 * affected stores' consoles to reload and logs the counts.
 */
#include "marketplace/erasure/customer_data_erasure.h"

#include "common/clock.h"
#include "common/log.h"

namespace zumbra::marketplace::erasure {
namespace {

constexpr std::chrono::milliseconds kInterval{10 * 60 * 1000};

// Orders whose data is due: placed more than a day ago, and not scheduled for less than a day
// ago. Two placeholders: the same cutoff twice.
constexpr std::string_view kDue =
    "(customer_name IS NOT NULL OR customer_phone IS NOT NULL) AND created_at < ?"
    " AND (scheduled_delivery_at IS NULL OR scheduled_delivery_at < ?)";

std::set<std::string> stores_of(storage::Database& db, const std::string& sql,
                                std::int64_t cutoff) {
  std::set<std::string> stores;
  for (const storage::Row& row : db.query(sql, {cutoff, cutoff})) stores.insert(row.text(0));
  return stores;
}

}  // namespace

bool customer_data_expired(std::int64_t created_at_ms,
                           std::optional<std::int64_t> scheduled_delivery_at_ms,
                           std::int64_t now_ms) {
  // A missing schedule counts as 0, so only created_at matters. Example: an order created at hour
  // 0 and scheduled for hour 3 expires once now passes hour 27. The comparison is strict, so
  // exactly 24 h is still kept.
  const std::int64_t from = std::max(created_at_ms, scheduled_delivery_at_ms.value_or(0));
  return now_ms - from > kCustomerDataKeptMs;
}

ErasureReport erase_expired(storage::Database& db, std::int64_t now_ms) {
  // The same rule as customer_data_expired, written for SQL: a row is due when created_at and any
  // scheduled time are both before now minus 24 h.
  const std::int64_t cutoff = now_ms - kCustomerDataKeptMs;
  ErasureReport report;
  db.transaction([&] {
    const std::string where = " WHERE source = 'IFOOD' AND " + std::string(kDue);
    // The stores are read before the update and inside the same transaction, because once the
    // columns are NULL the due rows can no longer be found.
    report.stores_with_shift_orders =
        stores_of(db, "SELECT DISTINCT store_id FROM orders" + where, cutoff);
    report.orders = db.execute(
        "UPDATE orders SET customer_name = NULL, customer_phone = NULL,"
        " customer_phone_digits = NULL, customer_phone_tail = NULL" +
            where,
        {cutoff, cutoff});
  });
  db.transaction([&] {
    const std::string where = " WHERE " + std::string(kDue);
    // Only HELD orders lead to a console reload here, although the update below clears every due
    // marketplace order whatever its state.
    report.stores_with_held_orders = stores_of(
        db, "SELECT DISTINCT store_id FROM marketplace_orders" + where + " AND state = 'HELD'",
        cutoff);
    report.marketplace_orders = db.execute(
        "UPDATE marketplace_orders SET customer_name = NULL, customer_phone = NULL" + where,
        {cutoff, cutoff});
  });
  // The sandbox's stand-in for iFood's order answer follows its order's clock.
  report.sandbox_details = db.execute(
      "UPDATE sandbox_order_details SET customer = NULL WHERE customer IS NOT NULL AND EXISTS"
      " (SELECT 1 FROM marketplace_orders m WHERE m.store_id = sandbox_order_details.store_id"
      " AND m.external_order_id = sandbox_order_details.external_order_id AND m.created_at < ?"
      " AND (m.scheduled_delivery_at IS NULL OR m.scheduled_delivery_at < ?))"
      " OR (customer IS NOT NULL AND created_at < ? AND NOT EXISTS"
      " (SELECT 1 FROM marketplace_orders m WHERE m.store_id = sandbox_order_details.store_id"
      " AND m.external_order_id = sandbox_order_details.external_order_id))",
      {cutoff, cutoff, cutoff});
  // These two deletes depend only on their own timestamps: events are removed after 7 days and
  // SENDING requests after 5 minutes.
  report.events =
      db.execute("DELETE FROM ifood_events WHERE received_at < ?", {now_ms - kEventsKeptMs});
  report.unsent_requests = db.execute(
      "DELETE FROM marketplace_cancellation_requests WHERE state = 'SENDING' AND requested_at < ?",
      {now_ms - kUnsentRequestKeptMs});
  return report;
}

CustomerDataErasureJob::CustomerDataErasureJob(storage::Database& db,
                                               realtime::Publisher& publisher)
    : db_(db),
      publisher_(publisher),
      task_(
          "customer-data-erasure", kInterval, [this] { pass(); },
          /*first_pass_at_once=*/true) {}

void CustomerDataErasureJob::pass() {
  // The report is built before anything is published, so the consoles reload only after both
  // transactions have committed.
  const ErasureReport report = erase_expired(db_, now_epoch_ms());
  for (const std::string& store : report.stores_with_shift_orders) {
    publisher_.publish(store, realtime::Event::DashboardUpdated);
  }
  for (const std::string& store : report.stores_with_held_orders) {
    publisher_.publish(store, realtime::Event::HeldUpdated);
  }
  // An idle pass logs nothing. The store sets do not count toward this sum.
  if (report.orders + report.marketplace_orders + report.sandbox_details + report.events +
          report.unsent_requests >
      0) {
    log_event("info", "customer_data_erased",
              {{"orders", report.orders},
               {"marketplaceOrders", report.marketplace_orders},
               {"sandboxDetails", report.sandbox_details},
               {"events", report.events},
               {"unsentCancellationRequests", report.unsent_requests}});
  }
}

}  // namespace zumbra::marketplace::erasure
