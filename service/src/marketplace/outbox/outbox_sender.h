#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_error.h"
#include "marketplace/marketplace_link.h"
#include "realtime/publisher.h"
#include "storage/database.h"

namespace zumbra::marketplace::outbox {

// One notice waiting in the outbox.
struct OutboxRow {
  std::string id;
  std::string store_id;
  std::string marketplace_order_id;
  std::string external_order_id;
  std::int64_t seq = 0;
  Notice notice = Notice::kDispatched;
  std::int64_t created_at = 0;
  int attempts = 0;
};

enum class Delivery {
  kSent,     // the marketplace took it
  kSkipped,  // this marketplace has no way to hear it
  kPending,  // not delivered yet: it will be tried again
  kFailed,   // refused for good, or given up
};

struct DeliveryResult {
  Delivery delivery = Delivery::kPending;
  std::optional<ifood::Failure> failure;  // with kFailed, and with kPending after an attempt
};

// Delivers the outbox's notices to the marketplace link, from any number of instances at once:
// a sender claims a notice with a lease before telling it, and finishes it only while that lease
// is its own, so one change is told once (a crash after the marketplace acted and before the
// notice was marked makes another sender tell it again after the lease; the marketplace's state
// moves take a repetition calmly). An order's notices go out in the order of its changes: a
// later one waits while an earlier one is pending.
class OutboxSender {
 public:
  using Clock = std::function<std::int64_t()>;
  using Pause = std::function<void(std::chrono::milliseconds)>;

  OutboxSender(storage::Database& db, MarketplaceLink& link, realtime::Publisher& publisher,
               std::string instance_id, std::chrono::milliseconds lease, Clock clock, Pause pause);

  // Claims up to `limit` due notices no earlier pending notice of their order holds back.
  std::vector<OutboxRow> claim_due(int limit = 20);
  // Tells a claimed notice and records the outcome (outside any transaction: the marketplace
  // may take seconds).
  DeliveryResult deliver(const OutboxRow& row);
  // Claims and delivers until nothing is due. Returns how many notices were tried.
  int pass();
  // Delivers the notice on the caller's thread when it is due and free; when another sender is
  // delivering it, waits for that sender until `deadline_ms`. A notice held back by an earlier
  // one, or waiting for its next try, answers kPending at once.
  DeliveryResult deliver_now(const std::string& id, std::int64_t deadline_ms);

 private:
  bool claim(const std::string& id, std::int64_t now);
  std::optional<OutboxRow> read_row(const std::string& id);
  DeliveryResult finish_failed(const OutboxRow& row, const ifood::Failure& failure);
  void undo_ready(const OutboxRow& row);

  storage::Database& db_;
  MarketplaceLink& link_;
  realtime::Publisher& publisher_;
  std::string instance_id_;
  std::int64_t lease_ms_;
  Clock clock_;
  Pause pause_;
};

}  // namespace zumbra::marketplace::outbox
