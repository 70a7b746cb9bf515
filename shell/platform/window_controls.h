#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zumbra::platform {

// Positions and sizes are physical pixels.
struct PhysicalPoint {
  int x = 0;
  int y = 0;
};
struct PhysicalSize {
  int width = 0;
  int height = 0;
};

struct MonitorInfo {
  std::string name;
  double scale_factor = 1.0;
  PhysicalPoint position;
  PhysicalSize size;
  PhysicalPoint work_position;
  PhysicalSize work_size;
};

enum class ResizeEdge {
  kNorth,
  kSouth,
  kWest,
  kEast,
  kNorthWest,
  kNorthEast,
  kSouthWest,
  kSouthEast
};

// What the window reports as it changes: "resized" (inner size) or "moved".
struct WindowEvent {
  enum class Kind { kResized, kMoved } kind;
  int first = 0;   // width or x
  int second = 0;  // height or y
};

// The operations the page may ask of its own window. Main thread only.
class WindowControls {
 public:
  virtual ~WindowControls() = default;
  virtual void minimize() = 0;
  virtual void toggle_maximize() = 0;
  virtual void close() = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_resizable() const = 0;
  virtual PhysicalPoint outer_position() const = 0;
  virtual PhysicalSize outer_size() const = 0;
  virtual double scale_factor() const = 0;
  virtual void set_position(PhysicalPoint position) = 0;
  virtual std::vector<MonitorInfo> monitors() const = 0;
  // Native drags that follow the mouse until the button is released; nothing
  // happens once the primary button is no longer held.
  virtual void start_resize(ResizeEdge edge) = 0;
  virtual void start_move() = 0;
  virtual void set_event_listener(std::function<void(const WindowEvent&)> listener) = 0;
};

}  // namespace zumbra::platform
