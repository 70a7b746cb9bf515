/*
 * Decides whether to repeat a failed iFood request and how long to wait first, judging by the
 * status, an optional Retry-After and how many attempts were made.
 */
#include "marketplace/ifood/backoff.h"

#include <algorithm>
#include <charconv>

namespace zumbra::marketplace::ifood {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::chrono::milliseconds exponential(int attempts_made, const BackoffPolicy& policy) {
  auto delay = policy.first_delay;
  // attempts_made 1 waits first_delay, and each further attempt doubles it; doubling stops once
  // the cap is reached, so the loop cannot overflow. With the defaults: 500, 1000, 2000 ms.
  for (int i = 1; i < attempts_made && delay < policy.longest_delay; ++i) delay *= 2;
  return std::min(delay, policy.longest_delay);
}

}  // namespace

std::optional<int> parse_retry_after(std::string_view header) {
  const std::string_view text = trimmed(header);
  // Nine digits always fit in an int, so longer text is refused before parsing; from_chars must
  // then consume everything, so "12s" or a date fails, and a parsed negative is refused after.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0) return std::nullopt;
  return seconds;
}

std::optional<std::chrono::milliseconds> retry_delay(const FailedAttempt& failure,
                                                     int attempts_made,
                                                     const BackoffPolicy& policy) {
  // With the default four attempts, the fourth failure is final whatever its status.
  if (attempts_made >= policy.attempts) return std::nullopt;
  const int status = failure.http_status;
  if (status == 429) {
    if (!failure.retry_after_seconds) return exponential(attempts_made, policy);
    const std::chrono::milliseconds asked = std::chrono::seconds(*failure.retry_after_seconds);
    if (asked > policy.longest_retry_after) return std::nullopt;
    return asked;
  }
  if (!failure.idempotent) return std::nullopt;
  // Any other status, such as a 4xx other than 429, is final.
  if (status == 0 || status >= 500) return exponential(attempts_made, policy);
  return std::nullopt;
}

}  // namespace zumbra::marketplace::ifood
