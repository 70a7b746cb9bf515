/*
 * Tests the fixed-size task pool from outside, using tasks that record their start and end in a
 * shared Log under its mutex. A Gate holds those tasks so the test can fill the threads and the
 * queue at known moments before releasing them. Each test waits on the Log's condition variable
 * instead of sleeping, so an assertion runs only after the counts it checks have been reached.
 * Every task receives a stop token, which the tests expect to be unset in normal runs and set once
 * the pool shuts down.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/task_pool.h"

namespace zumbra::app {
namespace {

// Holds the tasks that wait on it until opened.
class Gate {
 public:
  void open() {
    {
      // The flag is set under the lock, so a waiter cannot test it and go to sleep between the set
      // and the notify.
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    // The predicate is rechecked after every wake, so a spurious wake-up cannot let a task
    // through. A task that arrives after open() passes at once.
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Counts what happened, readable from the test thread.
struct Log {
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  int finished = 0;
  int saw_stop = 0;
  int running = 0;
  // This is the high-water mark of running. It is compared with the pool's thread count to show
  // that no more tasks ran together than there are threads.
  int most_at_once = 0;
  std::vector<std::thread::id> threads;

  void begin() {
    std::lock_guard lock(mutex);
    ++started;
    ++running;
    most_at_once = std::max(most_at_once, running);
    // Holds one entry per begin(), so the test can check that no task ran on the test thread.
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  void end(bool stop_requested) {
    std::lock_guard lock(mutex);
    --running;
    ++finished;
    saw_stop += stop_requested ? 1 : 0;
    changed.notify_all();
  }
  void wait_started(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started >= count; });
  }
  void wait_finished(int count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return finished >= count; });
  }
};

TEST(TaskPool, RunsTasksOffTheCallerNeverMoreThanItsThreadsAtOnce) {
  Log log;
  Gate gate;
  // Two threads and a queue of eight: six tasks fit (two taken, four queued), so every submit must
  // succeed.
  TaskPool pool(2, 8);
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(pool.submit([&](std::stop_token stop) {
      log.begin();
      gate.wait();
      log.end(stop.stop_requested());
    }));
  }
  // Both threads must be blocked on the gate before it opens, so a peak of 2 is really reached
  // rather than merely not exceeded.
  log.wait_started(2);
  gate.open();
  log.wait_finished(6);
  EXPECT_EQ(log.most_at_once, 2);
  EXPECT_EQ(log.saw_stop, 0);
  for (const auto& id : log.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(TaskPool, RefusesWorkBeyondItsQueue) {
  Log log;
  Gate gate;
  // With one thread and a queue of two, 1 running + 2 queued = 3 accepted, so the fourth
  // submission must be refused.
  TaskPool pool(1, 2);
  const auto held = [&](std::stop_token stop) {
    log.begin();
    gate.wait();
    log.end(stop.stop_requested());
  };
  ASSERT_TRUE(pool.submit(held));
  log.wait_started(1);  // taken by the only thread: the queue is empty again
  EXPECT_TRUE(pool.submit(held));
  EXPECT_TRUE(pool.submit(held));
  // A full queue makes submit return false instead of blocking.
  EXPECT_FALSE(pool.submit(held));
  gate.open();
  log.wait_finished(3);
  EXPECT_EQ(log.started, 3);
}

TEST(TaskPool, ShutdownStopsRunningTasksStillAnswersWaitingOnesAndJoins) {
  Log log;
  TaskPool pool(1, 4);
  // Runs until the pool asks it to stop, as a download does.
  ASSERT_TRUE(pool.submit([&](std::stop_token stop) {
    log.begin();
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The predicate is never true, so only a stop request on the token ends this wait.
    wake.wait(lock, stop, [] { return false; });
    log.end(stop.stop_requested());
  }));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(pool.submit([&](std::stop_token stop) {
      log.begin();
      log.end(stop.stop_requested());
    }));
  }
  log.wait_started(1);
  // The expectations below read the Log without waiting, so shutdown must return only after every
  // taken task has ended.
  pool.shutdown();
  // Every task taken has run to its end, each seeing the stop; nothing runs any more.
  EXPECT_EQ(log.finished, 3);
  EXPECT_EQ(log.saw_stop, 3);
  EXPECT_EQ(log.running, 0);
  // After shutdown, submit refuses new work.
  EXPECT_FALSE(pool.submit([&](std::stop_token) { log.begin(); }));
  pool.shutdown();  // a second time changes nothing
  // Still 3: the refused task never ran, and the second shutdown ran nothing.
  EXPECT_EQ(log.started, 3);
}

TEST(TaskPool, AFailingTaskDoesNotTakeItsThreadDown) {
  Log log;
  TaskPool pool(1, 4);
  // The throwing task goes first on the only thread, so the second task can finish only if that
  // thread survives the exception.
  ASSERT_TRUE(pool.submit([](std::stop_token) { throw std::runtime_error("falhou"); }));
  ASSERT_TRUE(pool.submit([&](std::stop_token stop) {
    log.begin();
    log.end(stop.stop_requested());
  }));
  log.wait_finished(1);
  EXPECT_EQ(log.finished, 1);
}

}  // namespace
}  // namespace zumbra::app
