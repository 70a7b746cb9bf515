/*
 * Tests LoginLockout, which counts failed logins per account and per address against times in
 * milliseconds supplied by the caller. record_failure and check both return a LockState, whose
 * remaining milliseconds turn into retry-after seconds that are rounded up. small_policy keeps the
 * limits low so each test reaches them in a few calls. The tests cover account locks and their
 * doubling, clearing on success, address locks inside a sliding window, and pruning of idle
 * entries.
 */
#include "auth/lockout.h"

#include <gtest/gtest.h>

namespace zumbra::auth {
namespace {

// The account locks on its third consecutive failure for 10 s, doubling each time up to 35 s; the
// address locks on its fifth failure within 60 s, for 120 s.
LockoutPolicy small_policy() {
  LockoutPolicy policy;
  policy.account_max_failures = 3;
  policy.account_lock_ms = 10'000;
  policy.account_lock_max_ms = 35'000;
  policy.address_max_failures = 5;
  policy.address_window_ms = 60'000;
  policy.address_lock_ms = 120'000;
  return policy;
}

TEST(LoginLockout, LocksAnAccountAfterConsecutiveFailures) {
  LoginLockout lockout(small_policy());
  EXPECT_FALSE(lockout.record_failure("ana", "ip1", 0).locked());
  EXPECT_FALSE(lockout.record_failure("ana", "ip1", 1).locked());
  // The third failure at t=2 locks the account for the full 10,000 ms, which is 10 s.
  const LockState locked = lockout.record_failure("ana", "ip1", 2);
  EXPECT_TRUE(locked.locked());
  EXPECT_EQ(locked.account_retry_after_seconds(), 10);
  EXPECT_EQ(locked.retry_after_seconds(), 10);

  // Other accounts from the same place are unaffected.
  EXPECT_FALSE(lockout.check("bia", "ip1", 3).locked());
  // Seconds round up, and the lock ends on time.
  EXPECT_EQ(lockout.check("ana", "ip2", 2'001).account_retry_after_seconds(), 9);
  // At exactly 10,002 nothing remains, so the account is free again.
  EXPECT_FALSE(lockout.check("ana", "ip2", 10'002).locked());
}

TEST(LoginLockout, EachFurtherLockDoublesUpToTheCeiling) {
  LoginLockout lockout(small_policy());
  // 10, then 20, then 40 capped at 35, and 35 again at the ceiling.
  const std::vector<std::int64_t> expected_seconds = {10, 20, 35, 35};
  std::int64_t now = 0;
  for (std::int64_t expected : expected_seconds) {
    LockState state;
    for (int i = 0; i < 3; ++i)
      state = lockout.record_failure("ana", "ip-" + std::to_string(now + i), now);
    EXPECT_EQ(state.account_retry_after_seconds(), expected);
    // Moving the clock forward by exactly the lock length starts the next round just as the
    // previous lock ends, while the lock count carries over.
    now += expected * 1000;
  }
}

TEST(LoginLockout, SuccessClearsTheAccountButNotTheAddress) {
  LoginLockout lockout(small_policy());
  lockout.record_failure("ana", "ip1", 0);
  lockout.record_failure("ana", "ip1", 1);
  // Only the account name is given, so only the account's consecutive count resets.
  lockout.record_success("ana");
  // After the reset the account has just one or two consecutive failures, while ip1 has now failed
  // three and four times.
  EXPECT_FALSE(lockout.record_failure("ana", "ip1", 2).locked());
  EXPECT_FALSE(lockout.record_failure("ana", "ip1", 3).locked());
  // Five failures in the window from ip1 in total: the address locks.
  const LockState state = lockout.record_failure("ana", "ip1", 4);
  EXPECT_TRUE(state.locked());
  // The address lock runs its full 120,000 ms from the failure that triggered it.
  EXPECT_EQ(state.address_remaining_ms, 120'000);
}

TEST(LoginLockout, LocksAnAddressTryingManyAccounts) {
  LoginLockout lockout(small_policy());
  LockState state;
  for (int i = 0; i < 5; ++i) {
    state = lockout.record_failure("user" + std::to_string(i), "ip9", i * 1000);
  }
  EXPECT_TRUE(state.locked());
  // No account failed more than once, so the retry time comes from the address lock alone.
  EXPECT_EQ(state.account_retry_after_seconds(), 0);
  EXPECT_EQ(state.retry_after_seconds(), 120);
  // The address lock covers every account tried from ip9 and no other address.
  EXPECT_TRUE(lockout.check("someone-else", "ip9", 5'000).locked());
  EXPECT_FALSE(lockout.check("someone-else", "ip8", 5'000).locked());
}

TEST(LoginLockout, AddressFailuresOutsideTheWindowAreForgotten) {
  LoginLockout lockout(small_policy());
  for (int i = 0; i < 4; ++i) lockout.record_failure("u" + std::to_string(i), "ip1", i);
  // The fifth failure comes after the first four left the window.
  EXPECT_FALSE(lockout.record_failure("u9", "ip1", 61'000).locked());
}

TEST(LoginLockout, RetryAfterCoversTheLongerLock) {
  // The fields are account then address remaining milliseconds; retry_after takes the larger of
  // the two, and 5,500 ms rounds up to 6 s.
  LockState state{5'500, 90'000};
  EXPECT_EQ(state.retry_after_seconds(), 90);
  EXPECT_EQ(state.account_retry_after_seconds(), 6);
}

TEST(LoginLockout, ForgetsIdleEntriesSoMemoryStaysBounded) {
  LoginLockout lockout(small_policy());
  // 5,000 distinct accounts and addresses, all failing at time 0.
  for (int i = 0; i < 5'000; ++i) {
    lockout.record_failure("user" + std::to_string(i), "ip" + std::to_string(i), 0);
  }
  // Two hours later the old entries are pruned on the next failure.
  lockout.record_failure("late", "ip-late", 2 * 60 * 60 * 1000);
  EXPECT_LT(lockout.tracked_entries(), 10u);
}

}  // namespace
}  // namespace zumbra::auth
