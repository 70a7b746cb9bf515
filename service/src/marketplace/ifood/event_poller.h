#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_api.h"
#include "marketplace/ifood/order_events.h"

namespace zumbra::marketplace::ifood {

// A new event handed over for saving, with its order's details when the order was new to the
// sink (fetched once per order and poll).
struct ReceivedEvent {
  OrderEvent event;
  std::optional<nlohmann::json> order;
};

// Where polled events are kept. The service's durable store implements it; an event is
// acknowledged to iFood only after save() returned, so a crash in between makes iFood deliver
// it again, and knows_event() lets it through as a duplicate.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual bool knows_event(const std::string& event_id) = 0;
  virtual bool knows_order(const std::string& order_id) = 0;
  // Saves the events (oldest first) all together or throws.
  virtual void save(const std::vector<ReceivedEvent>& events) = 0;
};

struct PollReport {
  std::size_t received = 0;
  std::size_t saved = 0;
  std::size_t duplicates = 0;
  // Events of orders whose details iFood could not give yet: left unacknowledged for next time.
  std::size_t held_back = 0;
  std::size_t acknowledged = 0;
  bool save_failed = false;
  bool acknowledgment_failed = false;
};

// One polling pass over the linked merchants (iFood answers up to 500 per request).
class EventPoller {
 public:
  EventPoller(IfoodApi& api, EventSink& sink) : api_(api), sink_(sink) {}

  // Throws IfoodError when polling itself fails (nothing was saved or acknowledged then).
  PollReport poll_once(const std::vector<std::string>& merchant_ids);

  static constexpr std::size_t kMerchantsPerPoll = 500;

 private:
  PollReport poll_group(const std::vector<std::string>& merchant_ids);

  IfoodApi& api_;
  EventSink& sink_;
};

}  // namespace zumbra::marketplace::ifood
