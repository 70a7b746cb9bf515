/*
 * Runs the task's loop on its jthread. Each pass waits the interval on a condition variable that
 * only a stop request ends early, unless it is a first pass asked to run at once. It then runs the
 * work and logs any std::exception.
 */
#include "common/periodic_task.h"

#include "common/log.h"

namespace zumbra {

PeriodicTask::PeriodicTask(std::string name, std::chrono::milliseconds interval,
                           std::function<void()> work, bool first_pass_at_once)
    : name_(std::move(name)),
      interval_(interval),
      work_(std::move(work)),
      first_pass_at_once_(first_pass_at_once),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

PeriodicTask::~PeriodicTask() {
  thread_.request_stop();
  thread_.join();
}

void PeriodicTask::run(const std::stop_token& stop) {
  bool wait_first = !first_pass_at_once_;
  while (!stop.stop_requested()) {
    if (wait_first) {
      std::unique_lock lock(mutex_);
      // Nothing but a stop request wakes it before the interval ends.
      wake_.wait_for(lock, stop, interval_, [] { return false; });
      if (stop.stop_requested()) break;
    }
    // Every later pass waits, so only the first one can skip the interval.
    wait_first = true;
    try {
      work_();
    } catch (const std::exception& error) {
      log_event("error", "periodic_task_failed", {{"task", name_}, {"error", error.what()}});
    }
  }
}

}  // namespace zumbra
