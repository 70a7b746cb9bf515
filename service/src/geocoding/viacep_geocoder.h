#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {

// Answers CEP lookups from a ViaCEP-compatible server and hands every other request to the
// geocoder it wraps, so a store keeps its street source and gets postal codes from the service
// that knows them best.
class ViaCepGeocoder final : public Geocoder {
 public:
  ViaCepGeocoder(std::unique_ptr<Geocoder> streets, std::string base_url,
                 std::chrono::milliseconds time_limit);

  std::vector<StreetSuggestion> suggest_streets(std::string_view text,
                                                std::optional<money::Point> near) const override;
  std::optional<PostalCodeStreet> lookup_postal_code(std::string_view digits) const override;
  std::vector<Candidate> locate(const AddressQuery& query) const override;

 private:
  std::unique_ptr<Geocoder> streets_;
  std::string base_url_;
  std::chrono::milliseconds time_limit_;
};

}  // namespace zumbra::geocoding
