#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "money/distance.h"

namespace zumbra::geocoding {

// A street name offered while the operator types.
struct StreetSuggestion {
  std::string name;
  std::string city;
};

// The street a postal code (CEP) names; general CEPs name none.
struct PostalCodeStreet {
  std::string street_name;
  std::optional<std::string> neighborhood;
};

// An address as the operator typed it. `near` is the store's position: results close to it are
// preferred, and remote servers are asked to stay around it.
struct AddressQuery {
  std::string street_name;
  std::string street_number;
  std::optional<money::Point> near;
};

// The address parts a candidate location stands for, as the map data writes them.
struct AddressParts {
  std::optional<std::string> street_name;
  std::optional<std::string> street_number;
  std::optional<std::string> neighborhood;
  std::optional<std::string> postal_code;
};

// One place the typed address may be.
struct Candidate {
  std::string formatted_address;
  bool partial_match = false;  // not every part of the typed address was matched
  money::Point point;
  AddressParts parts;
};

// The address source did not answer, or answered something unreadable.
class GeocoderUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where street names, postal codes and address positions come from. Implementations are called
// from several request threads at once.
class Geocoder {
 public:
  virtual ~Geocoder() = default;

  virtual std::vector<StreetSuggestion> suggest_streets(std::string_view text,
                                                        std::optional<money::Point> near) const = 0;
  // `digits` is the CEP's eight digits.
  virtual std::optional<PostalCodeStreet> lookup_postal_code(std::string_view digits) const = 0;
  virtual std::vector<Candidate> locate(const AddressQuery& query) const = 0;
};

}  // namespace zumbra::geocoding
