/*
 * Declares the Geocoder that gets street suggestions, postal codes and address positions from a
 * Nominatim-compatible server.
 */
#pragma once

#include <chrono>
#include <string>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {

// Asks a Nominatim-compatible server (its /search) for every answer.
class NominatimGeocoder final : public Geocoder {
 public:
  NominatimGeocoder(std::string base_url, std::chrono::milliseconds time_limit);

  std::vector<StreetSuggestion> suggest_streets(std::string_view text,
                                                std::optional<money::Point> near) const override;
  std::optional<PostalCodeStreet> lookup_postal_code(std::string_view digits) const override;
  std::vector<Candidate> locate(const AddressQuery& query) const override;

 private:
  // The settings strip its trailing slashes; "/search" is appended to it.
  std::string base_url_;
  // Limit for each single request.
  std::chrono::milliseconds time_limit_;
};

}  // namespace zumbra::geocoding
