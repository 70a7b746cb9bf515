#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/window_controls.h"

namespace zumbra::bridge {

// Window events the page may subscribe to.
inline constexpr const char* kResizedEvent = "resized";
inline constexpr const char* kMovedEvent = "moved";

// The page's subscriptions to window events, by handle. Events nobody listens
// to are not sent to the page at all.
class WindowEventSubscriptions {
 public:
  // A new handle, or nothing for an event the window does not have.
  std::optional<std::uint64_t> subscribe(std::string_view event);
  // True when the handle was known.
  bool unsubscribe(std::uint64_t handle);
  bool has_listeners(std::string_view event) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t next_handle_ = 1;
  std::map<std::uint64_t, std::string> events_;
};

// Name and payload of a window event as the page receives it.
std::pair<std::string, nlohmann::json> describe_window_event(const platform::WindowEvent& event);

// The script that delivers an event to the page's listeners.
std::string emit_script(std::string_view event, const nlohmann::json& payload);

}  // namespace zumbra::bridge
