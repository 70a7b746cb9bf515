#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/command_registry.h"
#include "bridge/window_events.h"
#include "platform/window_controls.h"

namespace zumbra::bridge {

// The window the page runs in, or nullptr once it is gone.
using WindowFinder = std::function<platform::WindowControls*()>;

// "North", "SouthEast", ...; nothing for any other text.
std::optional<platform::ResizeEdge> parse_resize_direction(std::string_view text);

nlohmann::json monitor_json(const platform::MonitorInfo& monitor);

// Window operations (minimise, maximise, close, geometry, monitors, drags)
// and the window-event subscriptions.
void add_window_commands(CommandRegistry& registry, const WindowFinder& find_window,
                         const std::shared_ptr<WindowEventSubscriptions>& subscriptions);

}  // namespace zumbra::bridge
