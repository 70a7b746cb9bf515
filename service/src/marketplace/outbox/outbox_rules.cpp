/*
 * Pure timing rules for the outbox: the retry wait, the failures that end a notice, the one-day
 * give-up, and the lease a sender needs.
 */
#include "marketplace/outbox/outbox_rules.h"

#include <algorithm>

namespace zumbra::marketplace::outbox {
namespace {

constexpr std::int64_t kFirstRetryMs = 5'000;
constexpr std::int64_t kLongestRetryMs = 5 * 60'000;
constexpr std::chrono::milliseconds kLeaseMargin{30'000};

}  // namespace

std::int64_t retry_delay_ms(int attempts, std::optional<int> retry_after_seconds) {
  std::int64_t delay = kFirstRetryMs;
  // Doubling stops once the delay reaches the cap: attempts 1 gives 5 s, 2 gives 10 s and 3 gives
  // 20 s. Attempts 7 reaches 320 s, which the next line clamps to 300 s.
  for (int i = 1; i < attempts && delay < kLongestRetryMs; ++i) delay *= 2;
  delay = std::min(delay, kLongestRetryMs);
  if (retry_after_seconds && *retry_after_seconds > 0) {
    // Retry-After can only lengthen the wait: 600 s after attempt 1 gives 600 s, past the 5 min
    // cap.
    delay = std::max(delay, static_cast<std::int64_t>(*retry_after_seconds) * 1000);
  }
  return delay;
}

bool is_final(const ifood::Failure& failure) {
  return failure.code == "IFOOD_REJECTED" || failure.code == "IFOOD_NOT_FOUND";
}

bool gives_up(std::int64_t created_at_ms, std::int64_t now_ms) {
  return now_ms - created_at_ms > kGiveUpAfterMs;
}

std::chrono::milliseconds lease_length(const ifood::IfoodSettings& settings) {
  const ifood::BackoffPolicy& backoff = settings.backoff;
  // At least one attempt is counted, even if the settings say zero.
  const int attempts = std::max(1, backoff.attempts);
  std::chrono::milliseconds waits{0};
  std::chrono::milliseconds wait = backoff.first_delay;
  // The loop sums the capped waits between attempts: with 3 attempts, a 1 s first delay and a 4 s
  // longest, the waits are 1 + 2 = 3 s.
  for (int i = 1; i < attempts; ++i) {
    waits += std::min(wait, backoff.longest_delay);
    wait *= 2;
  }
  return settings.request_timeout * attempts + waits + backoff.longest_retry_after + kLeaseMargin;
}

}  // namespace zumbra::marketplace::outbox
