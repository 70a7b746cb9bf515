#pragma once

#include "platform/event_loop.h"

namespace zumbra::platform::gtk {

// The GTK main loop of the main thread.
class GtkEventLoop : public EventLoop {
 public:
  int run() override;
  void quit() override;
  void post(std::function<void()> task) override;

 private:
  bool running_ = false;
  bool quit_requested_ = false;
};

}  // namespace zumbra::platform::gtk
