#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "common/periodic_task.h"
#include "realtime/publisher.h"
#include "storage/database.h"

// iFood customers' data is kept for 24 hours after the order, counted from its scheduled time
// when it was scheduled (the courier needs the phone until then). Also prunes what only
// matters for a while: polled events after 7 days, cancellation requests whose sender died.
namespace zumbra::marketplace::erasure {

inline constexpr std::int64_t kCustomerDataKeptMs = 24LL * 60 * 60 * 1000;
inline constexpr std::int64_t kEventsKeptMs = 7LL * 24 * 60 * 60 * 1000;
inline constexpr std::int64_t kUnsentRequestKeptMs = 5LL * 60 * 1000;

// Whether an order's customer data is past its keeping time at `now_ms`.
bool customer_data_expired(std::int64_t created_at_ms,
                           std::optional<std::int64_t> scheduled_delivery_at_ms,
                           std::int64_t now_ms);

struct ErasureReport {
  std::int64_t orders = 0;
  std::int64_t marketplace_orders = 0;
  std::int64_t sandbox_details = 0;
  std::int64_t events = 0;
  std::int64_t unsent_requests = 0;
  std::set<std::string> stores_with_shift_orders;  // their consoles reload
  std::set<std::string> stores_with_held_orders;
};

// One pass; each statement is its own short transaction, safe on several instances at once.
ErasureReport erase_expired(storage::Database& db, std::int64_t now_ms);

// A pass when the service starts, then one every 10 minutes; consoles showing a changed order
// are told to reload.
class CustomerDataErasureJob {
 public:
  CustomerDataErasureJob(storage::Database& db, realtime::Publisher& publisher);

 private:
  void pass();

  storage::Database& db_;
  realtime::Publisher& publisher_;
  PeriodicTask task_;  // last: its thread uses everything above
};

}  // namespace zumbra::marketplace::erasure
