#pragma once

#include <cstdint>

namespace zumbra {

// Instants of record are UTC milliseconds since the Unix epoch, the one form
// both storage engines keep exactly as an integer.
std::int64_t now_epoch_ms();

// A monotonic clock for throttling and durations; never stored.
std::int64_t now_steady_ms();

}  // namespace zumbra
