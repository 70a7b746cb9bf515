#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {

// Percent-encoding of a query value: only unreserved characters stay as they are, so nothing
// typed can add a parameter or change the path.
std::string url_encode(std::string_view value);

// GET URLs of a Nominatim-compatible server's /search, asking JSON with address details, in
// Brazil and, when the store's position is known, within about 50 km of it.
std::string street_search_url(std::string_view base_url, std::string_view text,
                              std::optional<money::Point> near);
std::string postal_code_search_url(std::string_view base_url, std::string_view digits);
std::string address_search_url(std::string_view base_url, const AddressQuery& query);

}  // namespace zumbra::geocoding
