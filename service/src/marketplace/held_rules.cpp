/*
 * Pure time arithmetic on UTC milliseconds that decides whether a marketplace order is held, when
 * a scheduled one is released and whether the operator must decide, plus the deadline a placed
 * order gets and how long a held one stays listed.
 */
#include "marketplace/held_rules.h"

namespace zumbra::marketplace {

namespace {
constexpr std::int64_t kMinuteMs = 60'000;
}

std::string_view reason_name(HeldReason reason) {
  // Any value other than kScheduled is named NO_SHIFT; parse_reason reads both names back and
  // gives nothing for any other text.
  return reason == HeldReason::kScheduled ? "SCHEDULED" : "NO_SHIFT";
}

std::optional<HeldReason> parse_reason(std::string_view name) {
  if (name == "NO_SHIFT") return HeldReason::kNoShift;
  if (name == "SCHEDULED") return HeldReason::kScheduled;
  return std::nullopt;
}

Arrival decide_arrival(const std::optional<std::int64_t>& release_at, bool shift_open,
                       std::int64_t now_ms) {
  // The release check comes first, so a future release time holds the order even with a shift
  // open; a release time equal to now lets it through.
  if (release_at && *release_at > now_ms) return {HeldReason::kScheduled};
  if (!shift_open) return {HeldReason::kNoShift};
  return {};
}

std::optional<std::int64_t> release_time(const std::optional<std::int64_t>& scheduled_delivery_at,
                                         int default_delivery_minutes) {
  if (!scheduled_delivery_at) return std::nullopt;
  // Example: delivery promised at 20:00 with 40 usual minutes releases at 19:20.
  return *scheduled_delivery_at - default_delivery_minutes * kMinuteMs;
}

bool needs_decision(HeldReason reason, const std::optional<std::int64_t>& release_at,
                    const std::optional<std::int64_t>& confirmed_at, std::int64_t now_ms) {
  if (reason == HeldReason::kNoShift) return true;
  // No release time counts as already due.
  const bool time_has_come = !release_at || *release_at <= now_ms;
  return time_has_come && !confirmed_at;
}

std::string_view held_placement(std::string_view fulfillment) {
  return fulfillment.empty() || fulfillment == "OWN_DELIVERY" ? "nos Pendentes"
                                                              : "em Pedidos iFood";
}

std::int64_t due_time_on_entry(const std::optional<std::int64_t>& scheduled_delivery_at,
                               const std::optional<std::int64_t>& marketplace_due_at,
                               int default_delivery_minutes, std::int64_t now_ms) {
  // Example: the scheduled time has passed and the marketplace deadline is ten minutes ahead, so
  // that deadline is used; with both passed and 30 usual minutes, the result is now plus 30
  // minutes.
  if (scheduled_delivery_at && *scheduled_delivery_at > now_ms) return *scheduled_delivery_at;
  if (marketplace_due_at && *marketplace_due_at > now_ms) return *marketplace_due_at;
  return now_ms + default_delivery_minutes * kMinuteMs;
}

bool is_stale(std::int64_t received_at, const std::optional<std::int64_t>& release_at,
              std::int64_t now_ms) {
  // The clock starts at the later of arrival and release: received at 08:00 and released at 18:00,
  // the order is stale from 06:00 the next day, and exactly twelve hours already counts.
  const std::int64_t since = release_at && *release_at > received_at ? *release_at : received_at;
  return now_ms - since >= kHeldLifetimeMs;
}

}  // namespace zumbra::marketplace
