#pragma once

#include <optional>
#include <string_view>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {

// Reader of a ViaCEP-style /{cep}/json/ answer. An unknown CEP ("erro": true, or "true") and a
// general CEP (no street) are not found; a body that is not such an answer throws
// GeocoderUnavailable.
std::optional<PostalCodeStreet> postal_code_from_viacep_reply(std::string_view body);

}  // namespace zumbra::geocoding
