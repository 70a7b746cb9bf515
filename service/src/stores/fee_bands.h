#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "stores/store.h"

namespace zumbra::stores {

inline constexpr std::size_t kMaxFeeBands = 30;
inline constexpr std::int64_t kMaxBandMeters = 200'000;
inline constexpr std::int64_t kMaxBandPriceCents = 100'000;

// The `ranges` of a fee-band update: `maxKm` above 0 (kilometres, a number or numeric text) and
// `price` in reais from 0, sent in increasing distance with no distance twice. Distances are kept
// in whole metres, prices in cents. Anything else is a 400 with the sentence the user reads.
std::vector<DeliveryRange> parse_fee_bands(const nlohmann::json& body);

}  // namespace zumbra::stores
