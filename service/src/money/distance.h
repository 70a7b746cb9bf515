#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "stores/store.h"

namespace zumbra::money {

struct Point {
  double latitude = 0;
  double longitude = 0;
};

// Great-circle distance in metres (haversine on a 6371 km sphere).
double distance_meters(Point a, Point b);

// The fee of the first band (nearest first) whose limit covers the distance; nothing when the
// store has no bands or the distance is beyond the last one.
std::optional<std::int64_t> fee_for_distance(const std::vector<stores::DeliveryRange>& bands,
                                             double meters);

}  // namespace zumbra::money
