#pragma once

#include <string>

#include "platform/web_view.h"
#include "platform/window_controls.h"

namespace zumbra::platform {

// How the window opens; sizes are logical pixels.
struct WindowOptions {
  std::string label;
  std::string title;
  int width = 0;  // restored size
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool centered = true;
  bool maximized = false;
  bool decorated = true;
  bool resizable = true;
  bool dark_theme = false;
  std::string icon_png;  // encoded PNG bytes; empty for none
};

class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;
  virtual WebView& web_view() = 0;
  virtual WindowControls& controls() = 0;
};

}  // namespace zumbra::platform
