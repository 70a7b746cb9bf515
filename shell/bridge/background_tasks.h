#pragma once

#include <functional>
#include <stop_token>

namespace zumbra::bridge {

// Where operations that wait on the network or the disk run, off the main
// thread. A task sees its stop token requested when the program is closing
// and should then end quickly; it still answers the page.
class BackgroundTasks {
 public:
  using Task = std::function<void(std::stop_token)>;

  virtual ~BackgroundTasks() = default;
  // False when the task cannot be taken now (too much waiting already, or the
  // program is closing): it is not run.
  virtual bool submit(Task task) = 0;
};

}  // namespace zumbra::bridge
