/*
 * Throttles failed sign-ins in memory along two independent keys, the account and the client
 * address. record_failure updates both keys, starts locks when thresholds are reached, and answers
 * with check for the same pair, so callers read remaining lock time from one place. The maps grow
 * with each new key, and idle entries are pruned only from record_failure.
 */
#include "auth/lockout.h"

#include <algorithm>

namespace zumbra::auth {
namespace {

// Account entries idle longer than this are dropped by forget_idle, which also resets their
// doubling count.
constexpr std::int64_t kForgetAfterMs = 60 * 60 * 1000;
// Pruning runs only above this many tracked entries, and at most once per kPruneEveryMs, so small
// maps are never scanned.
constexpr std::size_t kPruneAbove = 4096;
constexpr std::int64_t kPruneEveryMs = 60 * 1000;

// Rounds up: 1 ms gives 1 second, 1,001 ms gives 2, and zero or negative gives 0.
std::int64_t ceil_seconds(std::int64_t ms) {
  return ms <= 0 ? 0 : (ms + 999) / 1000;
}

}  // namespace

std::int64_t LockState::retry_after_seconds() const {
  return ceil_seconds(std::max(account_remaining_ms, address_remaining_ms));
}

std::int64_t LockState::account_retry_after_seconds() const {
  return ceil_seconds(account_remaining_ms);
}

LoginLockout::LoginLockout(LockoutPolicy policy) : policy_(policy) {}

LockState LoginLockout::check(const std::string& account, const std::string& address,
                              std::int64_t now_ms) const {
  LockState state;
  if (auto it = accounts_.find(account); it != accounts_.end()) {
    state.account_remaining_ms = std::max<std::int64_t>(0, it->second.locked_until - now_ms);
  }
  if (auto it = addresses_.find(address); it != addresses_.end()) {
    state.address_remaining_ms = std::max<std::int64_t>(0, it->second.locked_until - now_ms);
  }
  return state;
}

LockState LoginLockout::record_failure(const std::string& account, const std::string& address,
                                       std::int64_t now_ms) {
  if (accounts_.size() + addresses_.size() > kPruneAbove &&
      (last_prune_ms_ < 0 || now_ms - last_prune_ms_ >= kPruneEveryMs)) {
    last_prune_ms_ = now_ms;
    forget_idle(now_ms);
  }

  AccountEntry& acc = accounts_[account];
  acc.last_failure = now_ms;
  // The lock doubles with each earlier lock, up to a cap. With the defaults, locks 0 to 3 last 60,
  // 120, 240 and 480 seconds, and the fifth would be 960 and is cut to 600. failures resets, so
  // the next lock needs another full run of failures, while locks keeps growing until the entry is
  // forgotten.
  if (++acc.failures >= policy_.account_max_failures) {
    std::int64_t lock = policy_.account_lock_ms;
    for (int i = 0; i < acc.locks && lock < policy_.account_lock_max_ms; ++i) lock *= 2;
    acc.locked_until = now_ms + std::min(lock, policy_.account_lock_max_ms);
    acc.failures = 0;
    ++acc.locks;
  }

  AddressEntry& addr = addresses_[address];
  addr.failures.push_back(now_ms);
  // Keeps only failures strictly inside the window: one exactly address_window_ms old is dropped.
  while (!addr.failures.empty() && addr.failures.front() <= now_ms - policy_.address_window_ms) {
    addr.failures.pop_front();
  }
  // Reaching the address limit locks the address and clears its timestamps, so counting starts
  // over after the lock.
  if (static_cast<int>(addr.failures.size()) >= policy_.address_max_failures) {
    addr.locked_until = now_ms + policy_.address_lock_ms;
    addr.failures.clear();
  }
  return check(account, address, now_ms);
}

void LoginLockout::record_success(const std::string& account) {
  // Only the account entry is removed; the address entry stays.
  accounts_.erase(account);
}

void LoginLockout::forget_idle(std::int64_t now_ms) {
  std::erase_if(accounts_, [&](const auto& item) {
    const AccountEntry& e = item.second;
    // An account is dropped only when it is not locked and its last failure is more than an hour
    // old.
    return e.locked_until <= now_ms && e.last_failure < now_ms - kForgetAfterMs;
  });
  std::erase_if(addresses_, [&](const auto& item) {
    const AddressEntry& e = item.second;
    // An address is dropped once it is unlocked and its newest failure has left the window.
    const bool window_empty =
        e.failures.empty() || e.failures.back() <= now_ms - policy_.address_window_ms;
    return e.locked_until <= now_ms && window_empty;
  });
}

}  // namespace zumbra::auth
