/*
 * Maps each realtime event to the wire name that consoles and relay payloads use.
 */
#include "realtime/publisher.h"

namespace zumbra::realtime {

std::string_view event_name(Event event) {
  switch (event) {
    case Event::DashboardUpdated:
      return "dashboard_updated";
    case Event::NewOrder:
      return "new_order";
    case Event::HeldUpdated:
      return "held_updated";
    case Event::ShiftChanged:
      return "shift_changed";
  }
  // Reached only for a value outside the four enumerators, which falls back to the dashboard name.
  return "dashboard_updated";
}

}  // namespace zumbra::realtime
