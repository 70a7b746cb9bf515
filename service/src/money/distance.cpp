/*
 * Measures the great-circle distance between two coordinates and picks a delivery fee from a
 * store's ordered distance bands.
 */
#include "money/distance.h"

#include <cmath>
#include <numbers>

namespace zumbra::money {

double distance_meters(Point a, Point b) {
  constexpr double kEarthRadius = 6'371'000.0;
  const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
  const double dlat = radians(b.latitude - a.latitude);
  const double dlon = radians(b.longitude - a.longitude);
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                       std::sin(dlon / 2) * std::sin(dlon / 2);
  // Clamping to 1 keeps rounding from pushing asin outside its domain for nearly opposite points.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<std::int64_t> fee_for_distance(const std::vector<stores::DeliveryRange>& bands,
                                             double meters) {
  for (const stores::DeliveryRange& band : bands) {
    // The first band whose limit is at least the distance wins, and the limit itself belongs to
    // that band: with bands at 2000 and 5000 m, 2000 m gets the first price.
    if (meters <= static_cast<double>(band.max_meters)) return band.price_cents;
  }
  return std::nullopt;
}

}  // namespace zumbra::money
