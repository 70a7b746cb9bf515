#pragma once

#include <cstdint>
#include <optional>

namespace zumbra::marketplace {

// Customer data of an iFood order lives 24 hours, counted from the later of its arrival and its
// scheduled delivery (a scheduled order still needs the customer's phone until it is delivered).
inline constexpr std::int64_t kCustomerDataLifeMs = 24LL * 60 * 60 * 1000;

inline bool customer_data_expired(std::int64_t created_at_ms,
                                  std::optional<std::int64_t> scheduled_delivery_at_ms,
                                  std::int64_t now_ms) {
  const std::int64_t from = scheduled_delivery_at_ms && *scheduled_delivery_at_ms > created_at_ms
                                ? *scheduled_delivery_at_ms
                                : created_at_ms;
  return now_ms - from > kCustomerDataLifeMs;
}

}  // namespace zumbra::marketplace
