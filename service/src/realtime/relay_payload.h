#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "realtime/publisher.h"

// What instances sharing one database tell each other: "storeId:event".
namespace zumbra::realtime {

struct RelayedEvent {
  std::string store_id;
  Event event = Event::DashboardUpdated;

  bool operator==(const RelayedEvent&) const = default;
};

std::optional<Event> event_from_name(std::string_view name);

std::string encode_relay_payload(std::string_view store_id, Event event);
std::optional<RelayedEvent> decode_relay_payload(std::string_view payload);

}  // namespace zumbra::realtime
