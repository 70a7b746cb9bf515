/*
 * Runs EventPoller passes on a thread of its own and chooses each wait from how the pass ended.
 * run resets the failure count after a pass that goes through and reports every pass to
 * pass_done_.
 */
#include "marketplace/ifood/polling_loop.h"

#include <algorithm>

namespace zumbra::marketplace::ifood {

std::chrono::milliseconds next_poll_delay(const std::optional<Failure>& failure,
                                          int failures_in_a_row, const PollingPlan& plan) {
  if (!failure) return plan.interval;
  auto wait = plan.interval;
  // Example with 30 s and 300 s: failures one to four wait 30, 60, 120 and 240 s, and the fifth
  // doubles to 480 and is cut to 300.
  for (int i = 1; i < failures_in_a_row && wait < plan.longest_wait; ++i) wait *= 2;
  wait = std::min(wait, plan.longest_wait);
  if (failure->retry_after_seconds) {
    // Retry-After can push the wait past longest_wait: three failures (120 s) with Retry-After 600
    // wait 600 s.
    wait = std::max<std::chrono::milliseconds>(wait,
                                               std::chrono::seconds(*failure->retry_after_seconds));
  }
  return wait;
}

PollingLoop::PollingLoop(IfoodApi& api, EventSink& sink, Merchants merchants, PollingPlan plan,
                         PassDone pass_done)
    : poller_(api, sink),
      merchants_(std::move(merchants)),
      plan_(plan),
      pass_done_(std::move(pass_done)),
      thread_([this](const std::stop_token& stop) { run(stop); }) {}

PollingLoop::~PollingLoop() {
  // thread_, the last member, is destroyed first and joins there, so run never outlives the
  // members it reads.
  thread_.request_stop();
  wake_.notify_all();
}

void PollingLoop::run(const std::stop_token& stop) {
  int failures_in_a_row = 0;
  while (!stop.stop_requested()) {
    std::optional<Failure> failure;
    try {
      const PollReport report = poller_.poll_once(merchants_());
      failures_in_a_row = 0;
      if (pass_done_) pass_done_(&report, nullptr);
    } catch (const IfoodError& error) {
      failure = error.failure();
      ++failures_in_a_row;
      if (pass_done_) pass_done_(nullptr, &*failure);
    } catch (const std::exception&) {
      // The merchant list could not be read (its store is down): try again at the next pass.
      failure = Failure{};
      ++failures_in_a_row;
      if (pass_done_) pass_done_(nullptr, &*failure);
    }
    std::unique_lock lock(mutex_);
    // The predicate never holds, so the wait ends only when the delay runs out or a stop is
    // requested.
    wake_.wait_for(lock, stop, next_poll_delay(failure, failures_in_a_row, plan_),
                   [] { return false; });
  }
}

}  // namespace zumbra::marketplace::ifood
