#include "feedback/rate_window.h"

namespace zumbra::feedback {

bool RateWindow::allow(const std::string& key, std::int64_t now_ms) {
  forget_idle_keys(now_ms);
  auto& times = events_[key];
  while (!times.empty() && now_ms - times.front() >= window_ms_) times.pop_front();
  if (static_cast<int>(times.size()) >= limit_) return false;
  times.push_back(now_ms);
  return true;
}

// Keys whose last event left the window are dropped now and then, so many
// one-off clients cannot grow the table for ever.
void RateWindow::forget_idle_keys(std::int64_t now_ms) {
  if (now_ms - last_sweep_ms_ < window_ms_) return;
  last_sweep_ms_ = now_ms;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->second.empty() || now_ms - it->second.back() >= window_ms_) {
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zumbra::feedback
