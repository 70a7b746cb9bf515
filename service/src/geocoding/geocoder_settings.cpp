/*
 * Turns raw setting values into GeocoderSettings. It rejects an unknown kind, a server address
 * that is neither https nor loopback http, and the Nominatim kind without a server.
 * acceptable_server_url does the address test, and checked_server_url applies it to each server
 * setting and trims the result.
 */
#include "geocoding/geocoder_settings.h"

namespace zumbra::geocoding {
namespace {

bool is_loopback_host(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos;
}

// The server address without its trailing slashes (the service adds its own paths); throws
// naming the setting when the address will not do.
std::string checked_server_url(std::string_view setting, std::string_view url) {
  // An empty value skips the test and comes back empty, which callers read as the setting being
  // absent.
  if (!url.empty() && !acceptable_server_url(url)) {
    throw GeocoderSettingError("valor inválido para " + std::string(setting) +
                               " (esperado https://…; http:// só para 127.0.0.1, localhost ou "
                               "[::1]; sem usuário, consulta ou fragmento)");
  }
  std::string checked(url);
  while (checked.ends_with('/')) checked.pop_back();
  return checked;
}

}  // namespace

bool acceptable_server_url(std::string_view url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, scheme_end);
  if (scheme != "https" && scheme != "http") return false;
  // '@' would let credentials in, '?' and '#' a query or fragment; any of them, or whitespace,
  // anywhere rejects the address.
  if (url.find_first_of("?#@ \t\r\n") != std::string_view::npos) return false;
  const std::string_view rest = url.substr(scheme_end + 3);
  const std::string_view authority = rest.substr(0, rest.find('/'));
  std::string_view host = authority;
  if (host.starts_with("[")) {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  if (host.empty()) return false;
  return scheme == "https" || is_loopback_host(host);
}

GeocoderSettings geocoder_settings_from(std::string_view kind, std::string_view server_url,
                                        std::string_view gazetteer_file,
                                        std::string_view postal_code_url, std::int64_t timeout_ms) {
  GeocoderSettings settings;
  if (kind == "gazetteer") {
    settings.kind = GeocoderKind::kGazetteer;
  } else if (kind == "nominatim") {
    settings.kind = GeocoderKind::kNominatim;
  } else {
    throw GeocoderSettingError("valor inválido para geocoder: \"" + std::string(kind) +
                               "\" (esperado gazetteer ou nominatim)");
  }
  // The address is checked before the Nominatim requirement, so a malformed address reports its
  // own error first.
  settings.server_url = checked_server_url("geocoder-url", server_url);
  if (settings.kind == GeocoderKind::kNominatim && server_url.empty()) {
    throw GeocoderSettingError("geocoder nominatim exige geocoder-url");
  }
  settings.postal_code_url = checked_server_url("postal-code-url", postal_code_url);
  // The path is kept whatever the kind; make_geocoder reads it only for the gazetteer kind.
  settings.gazetteer_file = std::filesystem::path(gazetteer_file);
  settings.timeout = std::chrono::milliseconds(timeout_ms);
  return settings;
}

}  // namespace zumbra::geocoding
