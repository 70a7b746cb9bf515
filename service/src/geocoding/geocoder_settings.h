#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zumbra::geocoding {

enum class GeocoderKind { kGazetteer, kNominatim };

struct GeocoderSettings {
  GeocoderKind kind = GeocoderKind::kGazetteer;
  std::string server_url;                // Nominatim-compatible server, for kNominatim
  std::filesystem::path gazetteer_file;  // empty: the gazetteer built into the program
  // A ViaCEP-compatible server answering CEP lookups whatever the kind; empty: the kind answers.
  std::string postal_code_url;
  std::chrono::milliseconds timeout{4000};  // for every server asked
};

class GeocoderSettingError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// https:// for any server; plain http:// only for this machine (loopback test servers). No
// credentials, query or fragment: the service adds its own path and query.
bool acceptable_server_url(std::string_view url);

// Checks the raw setting values together; throws with a pt-BR sentence naming the setting.
GeocoderSettings geocoder_settings_from(std::string_view kind, std::string_view server_url,
                                        std::string_view gazetteer_file,
                                        std::string_view postal_code_url, std::int64_t timeout_ms);

}  // namespace zumbra::geocoding
