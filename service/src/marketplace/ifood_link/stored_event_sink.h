#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "marketplace/ifood/event_poller.h"
#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::marketplace::ifood_link {

// Keeps polled events in storage and applies them to their orders, all of one batch in one
// transaction: every event is recorded with what it did (applied, stale, ignored, or for a store
// no one linked) so that a redelivered one is recognised and a late one never moves its order
// back. The changes are announced after the commit.
class StoredEventSink : public ifood::EventSink {
 public:
  using Clock = std::function<std::int64_t()>;  // UTC ms

  StoredEventSink(storage::Database& db, const stores::StoreRepository& stores,
                  realtime::Publisher& publisher, Clock clock = {});

  bool knows_event(const std::string& event_id) override;
  bool knows_order(const std::string& order_id) override;
  void save(const std::vector<ifood::ReceivedEvent>& events) override;

  // Passes an order whose details cannot be read holds its events back before they are kept
  // as ignored, so one broken order cannot hold up every other.
  static constexpr int kUnreadablePasses = 3;

 private:
  struct Batch;
  void save_one(const ifood::ReceivedEvent& received, Batch& batch);

  storage::Database& db_;
  const stores::StoreRepository& stores_;
  realtime::Publisher& publisher_;
  Clock clock_;
  std::mutex mutex_;
  std::map<std::string, int> unreadable_passes_;  // order id → passes that failed to read it
};

}  // namespace zumbra::marketplace::ifood_link
