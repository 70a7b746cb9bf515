/*
 * Builds the Geocoder the settings choose. The street source is a Nominatim server, a gazetteer
 * file or the built-in gazetteer text. When a postal-code server is named, that source is wrapped
 * in a ViaCepGeocoder, which takes ownership of it. Errors from reading or parsing a gazetteer
 * propagate out of make_geocoder.
 */
#include "geocoding/make_geocoder.h"

#include <fstream>
#include <sstream>

#include "geocoding/embedded_gazetteer.h"
#include "geocoding/gazetteer.h"
#include "geocoding/nominatim_geocoder.h"
#include "geocoding/viacep_geocoder.h"

namespace zumbra::geocoding {
namespace {

std::string read_gazetteer_file(const std::filesystem::path& path) {
  // Binary mode hands parse_gazetteer the bytes unchanged, with no newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw GazetteerFormatError("não foi possível ler o gazetteer " + path.string());
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unique_ptr<Geocoder> make_street_source(const GeocoderSettings& settings) {
  // The Nominatim kind ignores gazetteer_file entirely.
  if (settings.kind == GeocoderKind::kNominatim) {
    return std::make_unique<NominatimGeocoder>(settings.server_url, settings.timeout);
  }
  if (settings.gazetteer_file.empty()) {
    return std::make_unique<Gazetteer>(parse_gazetteer(embedded_gazetteer_text()));
  }
  return std::make_unique<Gazetteer>(parse_gazetteer(read_gazetteer_file(settings.gazetteer_file)));
}

}  // namespace

std::unique_ptr<Geocoder> make_geocoder(const GeocoderSettings& settings) {
  std::unique_ptr<Geocoder> streets = make_street_source(settings);
  if (settings.postal_code_url.empty()) return streets;
  return std::make_unique<ViaCepGeocoder>(std::move(streets), settings.postal_code_url,
                                          settings.timeout);
}

}  // namespace zumbra::geocoding
