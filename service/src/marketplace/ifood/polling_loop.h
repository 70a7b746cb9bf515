#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "marketplace/ifood/event_poller.h"
#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace::ifood {

struct PollingPlan {
  // iFood keeps a store open only while it is polled about every 30 seconds.
  std::chrono::milliseconds interval{30'000};
  // While polling fails, the wait doubles from the interval up to this.
  std::chrono::milliseconds longest_wait{300'000};
};

// The wait before the next pass: the interval after a pass that went through; after a failure,
// the interval doubled for each failure in a row up to the longest wait, and never less than a
// Retry-After iFood gave.
std::chrono::milliseconds next_poll_delay(const std::optional<Failure>& failure,
                                          int failures_in_a_row, const PollingPlan& plan);

// Polls the linked merchants' events on a thread of its own, the first pass at once, until
// destroyed. The merchants are asked for at every pass, so a link made or removed takes effect
// at the next one.
class PollingLoop {
 public:
  using Merchants = std::function<std::vector<std::string>()>;
  using PassDone = std::function<void(const PollReport*, const Failure*)>;

  PollingLoop(IfoodApi& api, EventSink& sink, Merchants merchants, PollingPlan plan = {},
              PassDone pass_done = {});
  ~PollingLoop();
  PollingLoop(const PollingLoop&) = delete;
  PollingLoop& operator=(const PollingLoop&) = delete;

 private:
  void run(const std::stop_token& stop);

  EventPoller poller_;
  Merchants merchants_;
  PollingPlan plan_;
  PassDone pass_done_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: starts once everything it uses exists
};

}  // namespace zumbra::marketplace::ifood
