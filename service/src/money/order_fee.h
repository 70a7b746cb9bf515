#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "stores/store.h"

namespace zumbra::money {

// What is known about a new own delivery's courier fee.
struct FeeInput {
  std::optional<std::int64_t> sent_fee_cents;  // the fee in the request, if any
  bool sent_from_preview = false;              // that fee came from the address check untouched
  std::optional<double> distance_meters;       // from the store, when both points are known
};

struct FeeDecision {
  std::optional<std::int64_t> fee_cents;  // nothing: the fee is missing until someone sets it
  bool set_by_hand = false;
};

// A typed fee wins and counts as set by hand; a previewed fee or, without one, the store's band
// for the distance is the computed fee; otherwise the fee is missing.
FeeDecision decide_new_order_fee(const FeeInput& input,
                                 const std::vector<stores::DeliveryRange>& bands);

}  // namespace zumbra::money
