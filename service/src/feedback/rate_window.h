#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace zumbra::feedback {

// At most `limit` events per key within a sliding window. Pure: the caller
// passes the clock and holds the lock.
class RateWindow {
 public:
  RateWindow(int limit, std::int64_t window_ms) : limit_(limit), window_ms_(window_ms) {}

  // Records the event and answers true, or answers false (nothing recorded)
  // when the key already used its share of the window.
  bool allow(const std::string& key, std::int64_t now_ms);

 private:
  void forget_idle_keys(std::int64_t now_ms);

  int limit_;
  std::int64_t window_ms_;
  std::map<std::string, std::deque<std::int64_t>> events_;
  std::int64_t last_sweep_ms_ = 0;
};

}  // namespace zumbra::feedback
