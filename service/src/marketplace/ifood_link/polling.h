#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "marketplace/ifood/ifood_api.h"
#include "marketplace/ifood/polling_loop.h"
#include "marketplace/ifood_link/stored_event_sink.h"

namespace zumbra::marketplace::ifood_link {

// Polls the events of every linked iFood store on a thread of its own. Of several instances on
// one database only the holder of the polling lease polls; when it stops, another takes over
// once the lease runs out (events both saw are recognised by their id).
class IfoodPolling {
 public:
  using Clock = std::function<std::int64_t()>;  // UTC ms

  IfoodPolling(storage::Database& db, const stores::StoreRepository& stores,
               realtime::Publisher& publisher, ifood::IfoodApi& api, std::string instance_id,
               ifood::PollingPlan plan = {}, Clock clock = {});

  static constexpr const char* kLeaseName = "ifood-polling";
  static constexpr std::int64_t kLeaseMs = 90'000;

 private:
  std::vector<std::string> merchants_to_poll();

  storage::Database& db_;
  std::string instance_id_;
  Clock clock_;
  StoredEventSink sink_;
  ifood::PollingLoop loop_;  // last: its thread starts once everything it uses exists
};

}  // namespace zumbra::marketplace::ifood_link
