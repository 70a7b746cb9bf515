/*
 * Registers the window commands the page can call, plus the window-event subscription commands, on
 * a CommandRegistry. Every window command is wrapped by `add`, which looks the window up through
 * the finder on each call and answers with a failure once it is gone, so each action only ever
 * receives a live WindowControls. Arguments arrive as JSON: positions pass through int_argument's
 * type and range checks, and resize directions pass through parse_resize_direction, before
 * anything touches the window. The two event commands never use the finder; they only hand out and
 * drop handles in the shared WindowEventSubscriptions.
 */
#include "bridge/window_commands.h"

#include <array>
#include <utility>

namespace zumbra::bridge {
namespace {

using platform::WindowControls;
using WindowAction = std::function<CommandOutcome(WindowControls&, const nlohmann::json& args)>;

// The single failure text used by every window command when the finder returns nullptr.
constexpr const char* kWindowGone = "A janela do aplicativo não está mais aberta.";

// The lookup happens when the command runs, not when it is registered, so each call sees whether
// the window still exists. Every path calls `done` exactly once.
void add(CommandRegistry& registry, const char* name, const WindowFinder& find_window,
         WindowAction action) {
  registry.add(name, [find_window, action = std::move(action)](const nlohmann::json& args,
                                                               const CommandDone& done) {
    WindowControls* window = find_window();
    if (window == nullptr) {
      done(CommandOutcome::failure(kWindowGone));
      return;
    }
    done(action(*window, args));
  });
}

// Gives nothing when args is not an object, the key is missing, or the value is not a JSON
// integer. Both 10.5 and "10" are refused. Example: {"x": -50} gives -50, and {"x": 2000000} gives
// nothing.
std::optional<int> int_argument(const nlohmann::json& args, const char* name) {
  if (!args.is_object()) return std::nullopt;
  const auto found = args.find(name);
  if (found == args.end() || !found->is_number_integer()) return std::nullopt;
  // The value is read as long long and range-checked before narrowing, so a number beyond int
  // range is refused instead of being truncated by the cast.
  const auto value = found->get<long long>();
  // Positions far outside any desktop are refused rather than wrapped.
  if (value < -1'000'000 || value > 1'000'000) return std::nullopt;
  // The cast cannot overflow here because the value is already within ±1,000,000.
  return static_cast<int>(value);
}

}  // namespace

// Exact, case-sensitive match found by a linear scan of the eight names. "north", "" and "Up" all
// give nothing.
std::optional<platform::ResizeEdge> parse_resize_direction(std::string_view text) {
  using platform::ResizeEdge;
  static constexpr std::array<std::pair<std::string_view, ResizeEdge>, 8> kNames = {{
      {"North", ResizeEdge::kNorth},
      {"South", ResizeEdge::kSouth},
      {"West", ResizeEdge::kWest},
      {"East", ResizeEdge::kEast},
      {"NorthWest", ResizeEdge::kNorthWest},
      {"NorthEast", ResizeEdge::kNorthEast},
      {"SouthWest", ResizeEdge::kSouthWest},
      {"SouthEast", ResizeEdge::kSouthEast},
  }};
  for (const auto& [name, edge] : kNames) {
    if (name == text) return edge;
  }
  return std::nullopt;
}

// "position" and "size" describe the whole monitor. "workArea" nests its own position and size,
// taken from work_position and work_size.
nlohmann::json monitor_json(const platform::MonitorInfo& monitor) {
  return {{"name", monitor.name},
          {"scaleFactor", monitor.scale_factor},
          {"position", {{"x", monitor.position.x}, {"y", monitor.position.y}}},
          {"size", {{"width", monitor.size.width}, {"height", monitor.size.height}}},
          {"workArea",
           {{"position", {{"x", monitor.work_position.x}, {"y", monitor.work_position.y}}},
            {"size", {{"width", monitor.work_size.width}, {"height", monitor.work_size.height}}}}}};
}

void add_window_commands(CommandRegistry& registry, const WindowFinder& find_window,
                         const std::shared_ptr<WindowEventSubscriptions>& subscriptions) {
  // The result defaults to JSON null, so commands with nothing to report succeed with null.
  const auto ok = [](nlohmann::json result = nullptr) {
    return CommandOutcome::success(std::move(result));
  };
  add(registry, "windowMinimize", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    w.minimize();
    return ok();
  });
  add(registry, "windowToggleMaximize", find_window,
      [ok](WindowControls& w, const nlohmann::json&) {
        w.toggle_maximize();
        return ok();
      });
  // On a window that is not resizable this does nothing but still reports success.
  add(registry, "windowToggleMaximizeFromDrag", find_window,
      [ok](WindowControls& w, const nlohmann::json&) {
        if (w.is_resizable()) w.toggle_maximize();
        return ok();
      });
  add(registry, "windowClose", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    w.close();
    return ok();
  });
  add(registry, "windowIsMaximized", find_window,
      [ok](WindowControls& w, const nlohmann::json&) { return ok(w.is_maximized()); });
  add(registry, "windowIsMinimized", find_window,
      [ok](WindowControls& w, const nlohmann::json&) { return ok(w.is_minimized()); });
  add(registry, "windowOuterPosition", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    const auto p = w.outer_position();
    return ok({{"x", p.x}, {"y", p.y}});
  });
  add(registry, "windowOuterSize", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    const auto s = w.outer_size();
    return ok({{"width", s.width}, {"height", s.height}});
  });
  add(registry, "windowScaleFactor", find_window,
      [ok](WindowControls& w, const nlohmann::json&) { return ok(w.scale_factor()); });
  // Both coordinates must be valid. {"x": 10} alone fails and the window does not move.
  add(registry, "windowSetPosition", find_window,
      [ok](WindowControls& w, const nlohmann::json& args) {
        const auto x = int_argument(args, "x");
        const auto y = int_argument(args, "y");
        if (!x || !y) return CommandOutcome::failure("Posição da janela inválida.");
        w.set_position({*x, *y});
        return ok();
      });
  // Monitors are listed in the order monitors() returns them. The result is an empty array when
  // there are none.
  add(registry, "listMonitors", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& monitor : w.monitors()) list.push_back(monitor_json(monitor));
    return ok(std::move(list));
  });
  add(registry, "windowStartResize", find_window,
      [ok](WindowControls& w, const nlohmann::json& args) {
        // The object, key and string checks come first because `get<std::string>` throws on a
        // non-string and the const operator[] needs the key to exist.
        const auto direction =
            args.is_object() && args.contains("direction") && args["direction"].is_string()
                ? parse_resize_direction(args["direction"].get<std::string>())
                : std::nullopt;
        if (!direction) return CommandOutcome::failure("Direção de redimensionamento inválida.");
        w.start_resize(*direction);
        return ok();
      });
  add(registry, "windowStartMove", find_window, [ok](WindowControls& w, const nlohmann::json&) {
    w.start_move();
    return ok();
  });

  // Independent of the window. Any event name other than the two subscribe() accepts ends in the
  // failure below.
  registry.add("eventSubscribe",
               [subscriptions](const nlohmann::json& args, const CommandDone& done) {
                 // args.end() stands for "not found" when args is not an object, so one comparison
                 // covers both cases.
                 const auto event = args.is_object() ? args.find("event") : args.end();
                 const auto handle = event != args.end() && event->is_string()
                                         ? subscriptions->subscribe(event->get<std::string>())
                                         : std::nullopt;
                 if (!handle) {
                   done(CommandOutcome::failure("Evento de janela desconhecido."));
                   return;
                 }
                 done(CommandOutcome::success(*handle));
               });
  registry.add("eventUnsubscribe",
               [subscriptions](const nlohmann::json& args, const CommandDone& done) {
                 const auto handle = args.is_object() ? args.find("handle") : args.end();
                 // Only unsigned integers are accepted, so negative or fractional handles fail.
                 if (handle == args.end() || !handle->is_number_unsigned()) {
                   done(CommandOutcome::failure("Inscrição de evento inválida."));
                   return;
                 }
                 // unsubscribe's result is ignored: an unknown or already released handle still
                 // succeeds.
                 subscriptions->unsubscribe(handle->get<std::uint64_t>());
                 done(CommandOutcome::success());
               });
}

}  // namespace zumbra::bridge
