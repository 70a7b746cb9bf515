#pragma once

#include <vector>

#include "geocoding/gazetteer_file.h"
#include "geocoding/geocoder.h"
#include "geocoding/name_key.h"

namespace zumbra::geocoding {

// Streets held in memory, read once from a gazetteer file: answers without any network, and
// never changes after it is built.
class Gazetteer final : public Geocoder {
 public:
  explicit Gazetteer(const std::vector<StreetSegment>& segments);

  std::vector<StreetSuggestion> suggest_streets(std::string_view text,
                                                std::optional<money::Point> near) const override;
  std::optional<PostalCodeStreet> lookup_postal_code(std::string_view digits) const override;
  std::vector<Candidate> locate(const AddressQuery& query) const override;

 private:
  struct Street {
    std::string name;
    std::string city;
    StreetKey key;
    std::vector<StreetSegment> segments;  // by first number
  };

  std::vector<Street> streets_;
};

}  // namespace zumbra::geocoding
