#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace zumbra::marketplace::ifood {

struct BackoffPolicy {
  std::chrono::milliseconds first_delay{500};
  std::chrono::milliseconds longest_delay{30'000};
  // Attempts in all, the first one included.
  int attempts = 4;
  // A Retry-After longer than this is not waited for: the caller hears "rate limited" instead.
  std::chrono::milliseconds longest_retry_after{60'000};
};

// One failed attempt as the retry rule sees it.
struct FailedAttempt {
  int http_status = 0;  // 0: no answer (refused, reset or timed out)
  std::optional<int> retry_after_seconds;
  // Repeating the request cannot do the thing twice (reads, replacements, state moves).
  bool idempotent = true;
};

// A Retry-After header in delta-seconds; nothing for an HTTP date, a negative or any other text.
std::optional<int> parse_retry_after(std::string_view header);

// How long to wait before attempt number `attempts_made + 1`, or nothing when the failure is
// final. Rate limits honour Retry-After; server errors and silence back off exponentially up to
// a cap. A request that is not idempotent is retried only after a 429, which iFood answers
// before doing anything.
std::optional<std::chrono::milliseconds> retry_delay(const FailedAttempt& failure,
                                                     int attempts_made,
                                                     const BackoffPolicy& policy);

}  // namespace zumbra::marketplace::ifood
