#pragma once

#include <string>
#include <string_view>

namespace zumbra::realtime {

// What the consoles of a store are told after a write; events carry no data of record, each
// console reloads what it shows.
enum class Event { DashboardUpdated, NewOrder, HeldUpdated, ShiftChanged };

std::string_view event_name(Event event);

// Every write of the service announces itself through this one call.
class Publisher {
 public:
  virtual ~Publisher() = default;
  virtual void publish(const std::string& store_id, Event event) = 0;
};

}  // namespace zumbra::realtime
