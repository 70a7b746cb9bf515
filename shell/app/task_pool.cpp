/*
 * Runs submitted tasks on a fixed set of threads that share one mutex-guarded queue and one
 * condition variable. submit appends under the lock and wakes one thread. work takes tasks from
 * the front and runs each outside the lock with the pool's stop token. shutdown marks the pool
 * closed, requests stop, wakes every thread and joins them; until the queue is empty, threads keep
 * taking the tasks still in it.
 */
#include "app/task_pool.h"

#include <iostream>

namespace zumbra::app {

TaskPool::TaskPool(std::size_t threads, std::size_t max_waiting) : max_waiting_(max_waiting) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    threads_.emplace_back([this, token = stop_.get_token()] { work(token); });
  }
}

TaskPool::~TaskPool() {
  shutdown();
}

bool TaskPool::submit(Task task) {
  {
    std::lock_guard lock(mutex_);
    // A full queue refuses the task rather than blocking the caller; with max_waiting set to 0,
    // every submission fails.
    if (closed_ || waiting_.size() >= max_waiting_) return false;
    waiting_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void TaskPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    // A second call, such as the destructor's after an explicit shutdown, returns here without
    // joining the threads again.
    if (closed_) return;
    closed_ = true;
  }
  stop_.request_stop();
  wake_.notify_all();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void TaskPool::work(const std::stop_token& stop) {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
      // Tasks taken before the close still run: each answers its page.
      if (waiting_.empty()) return;
      task = std::move(waiting_.front());
      waiting_.pop_front();
    }
    // An exception from a task is logged, and the thread goes on to the next task instead of
    // ending.
    try {
      task(stop);
    } catch (const std::exception& error) {
      std::cerr << "zumbra: uma tarefa em segundo plano falhou: " << error.what() << "\n";
    } catch (...) {
      std::cerr << "zumbra: uma tarefa em segundo plano falhou.\n";
    }
  }
}

}  // namespace zumbra::app
