/*
 * Turns geocoder candidates into the console's address choices. weigh_candidates measures each
 * candidate against the store's position, fee bands and the typed CEP. default_option picks an
 * index the console may take without asking, and preview_reply renders both as JSON. Distance, fee
 * and warning are filled only when the store has both coordinates; without them no option warns
 * and every distance and fee is null.
 */
#include "geocoding/address_preview.h"

#include <cmath>

#include "geocoding/postal_code.h"
#include "money/cents.h"
#include "records/location_token.h"

namespace zumbra::geocoding {
namespace {

// Both bounds are exclusive: exactly 20,000 m gives no warning and exactly 30,000 m gives only
// kFar.
constexpr double kFarMeters = 20'000;
constexpr double kTooFarMeters = 30'000;

nlohmann::json parts_json(const AddressParts& parts) {
  nlohmann::json parsed = nlohmann::json::object();
  const auto put = [&parsed](const char* key, const std::optional<std::string>& value) {
    // Absent or empty parts are left out of the object instead of being written as null or an
    // empty string.
    if (value && !value->empty()) parsed[key] = *value;
  };
  put("streetName", parts.street_name);
  put("streetNumber", parts.street_number);
  put("neighborhood", parts.neighborhood);
  put("postalCode", parts.postal_code);
  return parsed;
}

nlohmann::json warning_json(DistanceWarning warning) {
  switch (warning) {
    case DistanceWarning::kFar:
      return "far";
    case DistanceWarning::kTooFar:
      return "tooFar";
    case DistanceWarning::kNone:
      break;
  }
  // kNone becomes JSON null, so every option carries a warning key.
  return nullptr;
}

}  // namespace

DistanceWarning distance_warning(double meters) {
  if (meters > kTooFarMeters) return DistanceWarning::kTooFar;
  if (meters > kFarMeters) return DistanceWarning::kFar;
  return DistanceWarning::kNone;
}

std::vector<PreviewOption> weigh_candidates(const std::vector<Candidate>& candidates,
                                            const stores::Store& store,
                                            const std::optional<std::string>& typed_postal_code) {
  // CEPs are compared by digits only, so punctuation typed by the operator does not count as a
  // mismatch.
  const std::string typed_digits = typed_postal_code ? digits_only(*typed_postal_code) : "";
  std::vector<PreviewOption> options;
  for (const Candidate& candidate : candidates) {
    PreviewOption option{candidate, std::nullopt, std::nullopt, DistanceWarning::kNone, false};
    if (store.latitude && store.longitude) {
      option.meters = money::distance_meters({*store.latitude, *store.longitude}, candidate.point);
      option.fee_cents = money::fee_for_distance(store.delivery_ranges, *option.meters);
      option.warning = distance_warning(*option.meters);
    }
    // A location whose CEP is unknown cannot contradict the typed one.
    if (typed_postal_code && candidate.parts.postal_code) {
      option.postal_code_mismatch = typed_digits != digits_only(*candidate.parts.postal_code);
    }
    options.push_back(std::move(option));
  }
  return options;
}

std::optional<std::size_t> default_option(const std::vector<PreviewOption>& options,
                                          bool postal_code_typed) {
  // An option is confirmed when it has no warning, a known CEP and no mismatch. With no confirmed
  // option, or two or more, the choice falls through to the lone-option rule below.
  if (postal_code_typed) {
    std::optional<std::size_t> confirmed;
    int count = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
      const PreviewOption& option = options[i];
      if (option.warning == DistanceWarning::kNone && option.candidate.parts.postal_code &&
          !option.postal_code_mismatch) {
        confirmed = i;
        ++count;
      }
    }
    if (count == 1) return confirmed;
  }
  // Example: a single candidate 25 km away has kFar, so there is no default and the operator must
  // choose.
  if (options.size() == 1 && options.front().warning == DistanceWarning::kNone) return 0;
  return std::nullopt;
}

nlohmann::json preview_reply(const std::vector<PreviewOption>& options,
                             std::optional<std::size_t> default_index,
                             std::string_view location_key) {
  nlohmann::json list = nlohmann::json::array();
  for (const PreviewOption& option : options) {
    nlohmann::json item;
    // A too-far option gets a null token. Every other option's token is issued for its point with
    // location_key.
    item["token"] =
        option.warning == DistanceWarning::kTooFar
            ? nlohmann::json(nullptr)
            : nlohmann::json(records::issue_location_token(option.candidate.point, location_key));
    item["formattedAddress"] = option.candidate.formatted_address;
    item["partialMatch"] = option.candidate.partial_match;
    // Tenths of a kilometre: the console shows the number as it comes.
    item["distanceKm"] = option.meters ? nlohmann::json(std::round(*option.meters / 100.0) / 10.0)
                                       : nlohmann::json(nullptr);
    item["deliveryFee"] = money::reais_or_null(option.fee_cents);
    item["parsed"] = parts_json(option.candidate.parts);
    item["warning"] = warning_json(option.warning);
    item["postalCodeMismatch"] = option.postal_code_mismatch;
    list.push_back(std::move(item));
  }
  return {{"options", std::move(list)},
          {"defaultOption", default_index ? nlohmann::json(*default_index) : nullptr}};
}

}  // namespace zumbra::geocoding
