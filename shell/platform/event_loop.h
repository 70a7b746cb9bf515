#pragma once

#include <functional>

namespace zumbra::platform {

// The main thread's event loop. Windows, web views and replies to the page
// live on it; other threads hand work over with post().
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Runs until quit(); returns the process exit code.
  virtual int run() = 0;
  virtual void quit() = 0;
  // Runs `task` on the loop's thread; safe to call from any thread.
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace zumbra::platform
