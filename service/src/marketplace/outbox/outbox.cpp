/*
 * Writes marketplace notices into the marketplace_outbox table for an order's iFood record.
 * enqueue_for_order finds the marketplace row and skips a notice of the same kind that is already
 * pending, sent or skipped. Otherwise it inserts a PENDING row, due at once, with the next
 * per-order seq. enqueue_for_orders runs it for each id in one transaction and collects the new
 * ids.
 */
#include "marketplace/outbox/outbox.h"

#include "common/ids.h"

namespace zumbra::marketplace::outbox {

std::optional<std::string> enqueue_for_order(storage::Database& db, const std::string& order_id,
                                             Notice notice, std::int64_t now_ms) {
  return db.transaction([&]() -> std::optional<std::string> {
    const auto order = db.query_one(
        "SELECT m.id, m.store_id, m.external_order_id FROM orders o"
        " JOIN marketplace_orders m ON m.order_id = o.id"
        " WHERE o.id = ? AND o.source = 'IFOOD' AND o.external_order_id IS NOT NULL",
        {order_id});
    // An order not from iFood, or without an external id or marketplace row, gets no notice and
    // returns nullopt rather than an error.
    if (!order) return std::nullopt;
    const std::string marketplace_order_id = order->text(0);
    const std::string name(notice_name(notice));
    // A FAILED notice does not block, so the same notice can be queued again after a refusal.
    if (db.query_one("SELECT 1 FROM marketplace_outbox WHERE marketplace_order_id = ?"
                     " AND notice = ? AND state IN ('PENDING', 'SENT', 'SKIPPED')",
                     {marketplace_order_id, name})) {
      return std::nullopt;
    }
    // seq numbers the notices of one marketplace order: with rows seq 1 and 2 the next is 3, and
    // with none COALESCE gives 0 + 1 = 1. The sender holds a later seq back while an earlier one
    // is pending.
    const std::int64_t seq = db.query_one(
                                   "SELECT COALESCE(MAX(seq), 0) + 1 FROM marketplace_outbox"
                                   " WHERE marketplace_order_id = ?",
                                   {marketplace_order_id})
                                 ->integer(0);
    std::string id = new_record_id();
    // next_attempt_at is set to created_at, so the row is due for delivery immediately.
    db.execute(
        "INSERT INTO marketplace_outbox (id, store_id, marketplace_order_id, external_order_id,"
        " seq, notice, state, created_at, next_attempt_at)"
        " VALUES (?, ?, ?, ?, ?, ?, 'PENDING', ?, ?)",
        {id, order->text(1), marketplace_order_id, order->text(2), seq, name, now_ms, now_ms});
    return id;
  });
}

std::vector<std::string> enqueue_for_orders(storage::Database& db,
                                            const std::vector<std::string>& order_ids,
                                            Notice notice, std::int64_t now_ms) {
  std::vector<std::string> added;
  db.transaction([&] {
    for (const std::string& order_id : order_ids) {
      // Skipped orders and duplicates return nullopt and are left out, so the result can be
      // shorter than order_ids.
      if (auto id = enqueue_for_order(db, order_id, notice, now_ms)) added.push_back(*id);
    }
  });
  return added;
}

}  // namespace zumbra::marketplace::outbox
