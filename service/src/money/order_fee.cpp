/*
 * Picks a new order's courier fee from the sent fee, otherwise from the distance band.
 */
#include "money/order_fee.h"

#include "money/distance.h"

namespace zumbra::money {

FeeDecision decide_new_order_fee(const FeeInput& input,
                                 const std::vector<stores::DeliveryRange>& bands) {
  // A sent fee counts as set by hand unless it came unchanged from the preview.
  if (input.sent_fee_cents) return {input.sent_fee_cents, !input.sent_from_preview};
  if (input.distance_meters) return {fee_for_distance(bands, *input.distance_meters), false};
  return {std::nullopt, false};
}

}  // namespace zumbra::money
