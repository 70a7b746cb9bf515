#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geocoding/geocoder.h"
#include "stores/store.h"

namespace zumbra::geocoding {

enum class DistanceWarning { kNone, kFar, kTooFar };

// Above 20 km the address is probably wrong; above 30 km no courier of the store goes there.
DistanceWarning distance_warning(double meters);

// A candidate weighed against the store: distance, fee band, warning and the typed CEP.
struct PreviewOption {
  Candidate candidate;
  std::optional<double> meters;           // nothing when the store has no position
  std::optional<std::int64_t> fee_cents;  // nothing when no band covers the distance
  DistanceWarning warning = DistanceWarning::kNone;
  bool postal_code_mismatch = false;
};

// `typed_postal_code` is the CEP as the operator typed it, if any.
std::vector<PreviewOption> weigh_candidates(const std::vector<Candidate>& candidates,
                                            const stores::Store& store,
                                            const std::optional<std::string>& typed_postal_code);

// The option the console may take without asking: the only warning-free one whose CEP matches
// the typed CEP, else a lone warning-free option; nothing when the operator has to choose.
std::optional<std::size_t> default_option(const std::vector<PreviewOption>& options,
                                          bool postal_code_typed);

// {"options": [...], "defaultOption": index or null}. Every option that may be chosen carries a
// token signed with `location_key`; one too far away carries none.
nlohmann::json preview_reply(const std::vector<PreviewOption>& options,
                             std::optional<std::size_t> default_index,
                             std::string_view location_key);

}  // namespace zumbra::geocoding
