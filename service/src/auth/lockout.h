#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

// Sign-in throttling, kept in memory: a restart forgets every counter, which
// only ever shortens a lock.
namespace zumbra::auth {

struct LockoutPolicy {
  int account_max_failures = 5;           // consecutive failures before a lock
  std::int64_t account_lock_ms = 60'000;  // first lock; doubles per further lock
  std::int64_t account_lock_max_ms = 600'000;
  int address_max_failures = 20;  // failures within the window before a lock
  std::int64_t address_window_ms = 600'000;
  std::int64_t address_lock_ms = 600'000;
};

struct LockState {
  std::int64_t account_remaining_ms = 0;
  std::int64_t address_remaining_ms = 0;

  bool locked() const { return account_remaining_ms > 0 || address_remaining_ms > 0; }
  // Whole seconds, rounded up, until every lock has ended.
  std::int64_t retry_after_seconds() const;
  // Whole seconds, rounded up, of the account's own lock (0 when none).
  std::int64_t account_retry_after_seconds() const;
};

class LoginLockout {
 public:
  explicit LoginLockout(LockoutPolicy policy);

  LockState check(const std::string& account, const std::string& address,
                  std::int64_t now_ms) const;
  // Counts a refused sign-in; the answer tells whether it started a lock.
  LockState record_failure(const std::string& account, const std::string& address,
                           std::int64_t now_ms);
  // A good password clears the account's history; the address keeps its
  // count so one valid account cannot launder guesses at others.
  void record_success(const std::string& account);

  std::size_t tracked_entries() const { return accounts_.size() + addresses_.size(); }

 private:
  struct AccountEntry {
    int failures = 0;
    int locks = 0;
    std::int64_t locked_until = 0;
    std::int64_t last_failure = 0;
  };
  struct AddressEntry {
    std::deque<std::int64_t> failures;
    std::int64_t locked_until = 0;
  };

  void forget_idle(std::int64_t now_ms);

  LockoutPolicy policy_;
  std::unordered_map<std::string, AccountEntry> accounts_;
  std::unordered_map<std::string, AddressEntry> addresses_;
  std::int64_t last_prune_ms_ = -1;
};

}  // namespace zumbra::auth
