#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zumbra {

// Runs one piece of work every interval (the first pass at once when asked, else after one
// interval) on a thread of its own until destroyed; destruction
// wakes the thread and waits for the pass under way to end. A pass that throws is logged and the
// next one runs on time.
class PeriodicTask {
 public:
  PeriodicTask(std::string name, std::chrono::milliseconds interval, std::function<void()> work,
               bool first_pass_at_once = false);
  ~PeriodicTask();
  PeriodicTask(const PeriodicTask&) = delete;
  PeriodicTask& operator=(const PeriodicTask&) = delete;

 private:
  void run(const std::stop_token& stop);

  std::string name_;
  std::chrono::milliseconds interval_;
  std::function<void()> work_;
  bool first_pass_at_once_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: starts once everything it uses exists
};

}  // namespace zumbra
