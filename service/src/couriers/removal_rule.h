#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zumbra::couriers {

struct RemovalBlock {
  std::string code;
  std::string reason;
};

// Why a courier may not leave the shift's roster now, if he may not: a route of his still open,
// work already done that the shift's report must pay, or adjustments entered for him (leaving
// would drop them).
std::optional<RemovalBlock> removal_block(std::int64_t open_routes, std::int64_t work_done,
                                          std::int64_t adjustments);

}  // namespace zumbra::couriers
