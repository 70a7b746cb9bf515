/*
 * Turns a store id and event into "storeId:event" text and back, using event_name's wire names for
 * the event part.
 */
#include "realtime/relay_payload.h"

namespace zumbra::realtime {

std::optional<Event> event_from_name(std::string_view name) {
  for (const Event event :
       {Event::DashboardUpdated, Event::NewOrder, Event::HeldUpdated, Event::ShiftChanged}) {
    if (event_name(event) == name) return event;
  }
  return std::nullopt;
}

std::string encode_relay_payload(std::string_view store_id, Event event) {
  std::string payload(store_id);
  payload.push_back(':');
  payload.append(event_name(event));
  return payload;
}

std::optional<RelayedEvent> decode_relay_payload(std::string_view payload) {
  // Splitting at the last colon lets the store id hold colons: "a:b:new_order" decodes to store
  // "a:b" and NewOrder, while ":new_order" (empty store) is refused.
  const auto colon = payload.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto event = event_from_name(payload.substr(colon + 1));
  if (!event) return std::nullopt;
  return RelayedEvent{std::string(payload.substr(0, colon)), *event};
}

}  // namespace zumbra::realtime
