/*
 * Holds the page's window-event subscriptions in a mutex-guarded map from handle to event name,
 * and builds the script that delivers an event to the page. Handles count up from 1 and are not
 * reused.
 */
#include "bridge/window_events.h"

#include <algorithm>

namespace zumbra::bridge {

// The name is checked before locking. Subscribing twice to the same event yields two handles, and
// each must be released separately.
std::optional<std::uint64_t> WindowEventSubscriptions::subscribe(std::string_view event) {
  if (event != kResizedEvent && event != kMovedEvent) return std::nullopt;
  std::lock_guard lock(mutex_);
  const std::uint64_t handle = next_handle_++;
  events_.emplace(handle, std::string(event));
  return handle;
}

bool WindowEventSubscriptions::unsubscribe(std::uint64_t handle) {
  std::lock_guard lock(mutex_);
  return events_.erase(handle) == 1;
}

// Linear scan over every subscription, under the lock.
bool WindowEventSubscriptions::has_listeners(std::string_view event) const {
  std::lock_guard lock(mutex_);
  return std::any_of(events_.begin(), events_.end(),
                     [&](const auto& entry) { return entry.second == event; });
}

std::pair<std::string, nlohmann::json> describe_window_event(const platform::WindowEvent& event) {
  if (event.kind == platform::WindowEvent::Kind::kResized) {
    return {kResizedEvent, {{"width", event.first}, {"height", event.second}}};
  }
  return {kMovedEvent, {{"x", event.first}, {"y", event.second}}};
}

// ensure_ascii plus replacement of invalid UTF-8 keeps both values valid JS literals. The `&&`
// guard makes the script do nothing when window.__ZUMBRA__ is undefined.
std::string emit_script(std::string_view event, const nlohmann::json& payload) {
  const nlohmann::json name = std::string(event);
  return "window.__ZUMBRA__&&window.__ZUMBRA__.__emit(" +
         name.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "," +
         payload.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ");";
}

}  // namespace zumbra::bridge
