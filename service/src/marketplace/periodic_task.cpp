/*
 * Runs work on its own jthread once per interval until destruction, logging any std::exception the
 * work throws and carrying on.
 */
#include "marketplace/periodic_task.h"

#include "common/log.h"

namespace zumbra::marketplace {

PeriodicTask::PeriodicTask(std::string name, std::chrono::milliseconds interval,
                           std::function<void()> work)
    : name_(std::move(name)),
      interval_(interval),
      work_(std::move(work)),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

// request_stop wakes the wait at once, so destruction waits at most for a work call already under
// way.
PeriodicTask::~PeriodicTask() {
  thread_.request_stop();
  thread_.join();
}

void PeriodicTask::run(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(mutex_);
      // Nothing but a stop request wakes it before the interval ends.
      wake_.wait_for(lock, stop, interval_, [] { return false; });
      if (stop.stop_requested()) break;
    }
    try {
      // Exceptions not derived from std::exception are not caught here.
      work_();
    } catch (const std::exception& error) {
      log_event("error", "periodic_task_failed", {{"task", name_}, {"error", error.what()}});
    }
  }
}

}  // namespace zumbra::marketplace
