#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "marketplace/held_rules.h"
#include "marketplace/intake_apply.h"
#include "marketplace/marketplace_order.h"
#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::marketplace {

// The service's side of the marketplace: what the marketplace sends (new orders, confirmations,
// cancellations, conclusions, disputes) comes in here, whichever link delivered it. Every change
// commits in one transaction and is announced afterwards (the changes themselves are in
// intake_apply, for callers that apply several in one transaction). Unknown stores and orders
// are 404s.
class OrderIntake {
 public:
  OrderIntake(storage::Database& db, const stores::StoreRepository& stores,
              realtime::Publisher& publisher)
      : db_(db), stores_(stores), publisher_(publisher) {}

  using Received = intake_apply::Received;

  // Held (no shift open, or scheduled for later) or straight into the open shift. An order sent
  // again gets the first answer and changes nothing.
  Received receive(const std::string& store_id, const MarketplaceOrder& order);

  void confirm(const std::string& store_id, const std::string& external_id);
  void cancel(const std::string& store_id, const std::string& external_id);
  void conclude(const std::string& store_id, const std::string& external_id);

  std::string open_dispute(const std::string& store_id, const std::string& external_id,
                           const std::optional<std::int64_t>& expires_at);
  void close_dispute(const std::string& store_id, const std::string& dispute_id);

  // Any of intake_apply's changes, or several, in one transaction, announced after commit.
  using Change = std::function<void(std::int64_t now_ms, intake_apply::Announcements& out)>;
  void apply(const std::string& store_id, const Change& change);

 private:
  storage::Database& db_;
  const stores::StoreRepository& stores_;
  realtime::Publisher& publisher_;
};

}  // namespace zumbra::marketplace
