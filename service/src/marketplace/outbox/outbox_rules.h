#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "marketplace/ifood/ifood_error.h"
#include "marketplace/ifood/ifood_settings.h"

// When a notice the marketplace did not take is tried again, and when it is given up. Plain
// rules, no clock of their own.
namespace zumbra::marketplace::outbox {

// The wait before the next attempt, after `attempts` failed ones (1 or more): 5 s doubling up to
// 5 min, never shorter than the marketplace's own Retry-After.
std::int64_t retry_delay_ms(int attempts, std::optional<int> retry_after_seconds);

// A refusal repeating cannot change (the order is not there, or the move is refused); anything
// else (down, rate limited, credentials or release being sorted out) may pass later.
bool is_final(const ifood::Failure& failure);

// A notice still undelivered a day after its change is of no use to anyone any more.
bool gives_up(std::int64_t created_at_ms, std::int64_t now_ms);
inline constexpr std::int64_t kGiveUpAfterMs = 24LL * 60 * 60 * 1000;

// How long a sender holds a notice it is delivering: longer than the slowest delivery the
// client can make (every attempt timing out, its waits in between, the longest Retry-After it
// waits for) plus a margin, so no other sender takes it over while it is still under way.
std::chrono::milliseconds lease_length(const ifood::IfoodSettings& settings);

}  // namespace zumbra::marketplace::outbox
