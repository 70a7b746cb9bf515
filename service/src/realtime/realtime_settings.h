/*
 * Defaults for the realtime channel's ping interval and timeout, message size limit and
 * per-address socket cap.
 */
#pragma once

#include <chrono>
#include <cstddef>

namespace zumbra::realtime {

struct RealtimeSettings {
  std::chrono::milliseconds ping_interval{25000};
  std::chrono::milliseconds ping_timeout{20000};
  std::size_t max_payload = 1000000;
  std::size_t max_sockets_per_address = 100;
};

}  // namespace zumbra::realtime
