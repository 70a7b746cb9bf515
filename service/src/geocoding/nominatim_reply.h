#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {

// Readers of a /search answer (format jsonv2 with address details). A body that is not a JSON
// list throws GeocoderUnavailable; entries lacking what is needed are skipped.
std::vector<StreetSuggestion> suggestions_from_reply(std::string_view body);
// Found only when the results name exactly one street (a general CEP names none or several).
std::optional<PostalCodeStreet> postal_code_from_reply(std::string_view body);
std::vector<Candidate> candidates_from_reply(std::string_view body, const AddressQuery& query);

}  // namespace zumbra::geocoding
