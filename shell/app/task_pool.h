#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "bridge/background_tasks.h"

namespace zumbra::app {

// The shell's background task pool: a few threads and a bounded queue for the
// update check, download and installation. It is shut down after the event
// loop ends and before the windows are destroyed, so no task outlives what its
// answer goes through.
class TaskPool : public bridge::BackgroundTasks {
 public:
  TaskPool(std::size_t threads, std::size_t max_waiting);
  ~TaskPool() override;
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  bool submit(Task task) override;

  // Requests stop, lets every task already taken run to its end (each sees the
  // request), and joins the threads. Later submissions are refused.
  void shutdown();

 private:
  void work(const std::stop_token& stop);

  const std::size_t max_waiting_;
  std::stop_source stop_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> waiting_;
  bool closed_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zumbra::app
