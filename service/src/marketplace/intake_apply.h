#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/held_rules.h"
#include "marketplace/marketplace_order.h"
#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::marketplace::intake_apply {

// What the marketplace sends, applied inside the caller's transaction. Each function records
// what to announce once the transaction has committed; nothing is published from inside it.
struct Announcements {
  std::vector<realtime::Event> events;
  bool release_due = false;  // a held order was confirmed: due orders may now enter the shift

  void add(realtime::Event event);
};

// Publishes what was recorded (each event once) and releases due orders. Call after commit.
void announce(const Announcements& announcements, storage::Database& db,
              const stores::StoreRepository& stores, realtime::Publisher& publisher,
              const std::string& store_id, std::int64_t now_ms);

struct Received {
  std::string id;  // the held-order id
  std::optional<HeldReason> held;
  std::optional<std::string> order_id;  // the shift order, when it went straight in
  bool repeated = false;                // the marketplace had already sent it
};

// Held (no shift open, or scheduled for later) or straight into the open shift. An order sent
// again gets the first answer and changes nothing.
Received receive(storage::Database& db, const stores::Store& store, const MarketplaceOrder& order,
                 std::int64_t now_ms, Announcements& out);
// The answer for an order already taken in (another instance may have taken it meanwhile).
Received received_before(storage::Database& db, const std::string& store_id,
                         const std::string& external_id);

// Unknown orders are 404s; orders in a state that cannot take the change are 409s.
void confirm(storage::Database& db, const std::string& store_id, const std::string& external_id,
             std::int64_t now_ms, Announcements& out);
// Also settles an open cancellation request as accepted.
void cancel(storage::Database& db, const std::string& store_id, const std::string& external_id,
            std::int64_t now_ms, Announcements& out);
void conclude(storage::Database& db, const std::string& store_id, const std::string& external_id,
              std::int64_t now_ms, Announcements& out);
std::string open_dispute(storage::Database& db, const std::string& store_id,
                         const std::string& external_id,
                         const std::optional<std::int64_t>& expires_at, std::int64_t now_ms,
                         Announcements& out);
void close_dispute(storage::Database& db, const std::string& store_id,
                   const std::string& dispute_id, std::int64_t now_ms, Announcements& out);

// The store marked the order ready in iFood's own app (first time only).
void mark_ready_by_ifood(storage::Database& db, const std::string& store_id,
                         const std::string& external_id, std::int64_t now_ms, Announcements& out);
// The order left the store through iFood's own app. Not when it left in one of our routes or we
// told iFood it left: then it is our own dispatch, echoed back.
void mark_dispatched_by_gestor(storage::Database& db, const std::string& store_id,
                               const std::string& external_id, Announcements& out);
// iFood refused the store's cancellation request: the order goes on as before.
void cancellation_denied(storage::Database& db, const std::string& store_id,
                         const std::string& external_id, std::int64_t now_ms, Announcements& out);
// Whether the order has an open dispute (a negotiation iFood reported and did not settle).
bool has_open_dispute(storage::Database& db, const std::string& store_id,
                      const std::string& external_id);
void close_disputes_of_order(storage::Database& db, const std::string& store_id,
                             const std::string& external_id, std::int64_t now_ms,
                             Announcements& out);

}  // namespace zumbra::marketplace::intake_apply
