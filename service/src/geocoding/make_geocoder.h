#pragma once

#include <memory>

#include "geocoding/geocoder.h"
#include "geocoding/geocoder_settings.h"

namespace zumbra::geocoding {

// The geocoder the settings name: the built-in gazetteer, a gazetteer file, or a
// Nominatim-compatible server; CEP lookups go to the ViaCEP-compatible server when one is named.
// A gazetteer that cannot be read stops the start.
std::unique_ptr<Geocoder> make_geocoder(const GeocoderSettings& settings);

}  // namespace zumbra::geocoding
