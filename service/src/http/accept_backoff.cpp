/*
 * Tracks the accept loop's pause while the kernel runs out of descriptors or memory. Each failure
 * doubles the delay up to the cap, and a successful accept resets it and reports how many failures
 * the burst had.
 */
#include "http/accept_backoff.h"

#include <algorithm>
#include <cerrno>

namespace zumbra::http {

bool is_resource_exhaustion(const boost::system::error_code& ec) {
  if (ec.category() != boost::system::system_category()) return false;
  const int value = ec.value();
  return value == EMFILE || value == ENFILE || value == ENOBUFS || value == ENOMEM;
}

AcceptBackoff::AcceptBackoff(std::chrono::milliseconds first, std::chrono::milliseconds cap)
    : first_(first), cap_(std::max(first, cap)), next_(first) {}

AcceptBackoff::Pause AcceptBackoff::on_exhausted() {
  const Pause pause{next_, failures_ == 0};
  ++failures_;
  // With the defaults the pauses run 100, 200, 400, 800, 1600 ms, then 3200 ms for every later
  // failure.
  next_ = std::min(next_ * 2, cap_);
  return pause;
}

std::uint64_t AcceptBackoff::on_accepted() {
  const std::uint64_t ended = failures_;
  failures_ = 0;
  next_ = first_;
  return ended;
}

}  // namespace zumbra::http
