#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zumbra::app {

// restartApp is carried out in two steps: the request ends the event loop;
// once the windows and the background tasks are gone, a new process is made
// that becomes the program when this one has exited and the web engine's
// helpers (which write the web storage out at that moment) have ended. The new
// program therefore never opens the web storage while the old one holds it.
class RestartRequest {
 public:
  // How to end the event loop; set once the loop exists.
  void set_loop_ender(std::function<void()> end_loop) { end_loop_ = std::move(end_loop); }
  // Main thread.
  void request();
  bool requested() const { return requested_; }

 private:
  std::function<void()> end_loop_;
  bool requested_ = false;
};

// Prepares the start of this program's executable again with `arguments` (as
// received, without the program path) and this environment, released by this
// process's exit. Returns the exit code for this process: 0 when prepared.
int start_again(const std::vector<std::string>& arguments);

}  // namespace zumbra::app
