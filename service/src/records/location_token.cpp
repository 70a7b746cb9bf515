/*
 * Packs a latitude and longitude into a signed token and reads it back. The payload is both
 * coordinates printed with seven decimals and joined by ";", then base64url-encoded. The token is
 * that encoded text, a dot, and the base64url HMAC-SHA256 of the encoded text under the key from
 * location_token_key. Reading checks the MAC before decoding anything, then parses and
 * range-checks both coordinates.
 */
#include "records/location_token.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "auth/crypto.h"

namespace zumbra::records {
namespace {

std::string mac(std::string_view payload, std::string_view key) {
  return auth::base64url_encode(auth::hmac_sha256(key, payload));
}

}  // namespace

std::string location_token_key(std::string_view signing_key) {
  // The token key is the HMAC of a fixed label under the signing key, so token MACs are never made
  // with the signing key itself.
  const auth::Bytes derived = auth::hmac_sha256(signing_key, "zumbra location token");
  return std::string(derived.begin(), derived.end());
}

std::string issue_location_token(money::Point point, std::string_view key) {
  char payload[64];
  // Seven decimals give a fixed payload such as "-23.5505200;-46.6333000", and 64 bytes hold any
  // pair within range.
  std::snprintf(payload, sizeof payload, "%.7f;%.7f", point.latitude, point.longitude);
  const std::string encoded = auth::base64url_encode(std::string_view(payload));
  return encoded + "." + mac(encoded, key);
}

std::optional<money::Point> read_location_token(std::string_view token, std::string_view key) {
  const auto dot = token.find('.');
  // A token with no dot, or longer than 256 bytes, is refused before any MAC is computed.
  if (dot == std::string_view::npos || token.size() > 256) return std::nullopt;
  const std::string_view encoded = token.substr(0, dot);
  // The MAC is compared in constant time, and a bad MAC ends the read before the payload is
  // decoded.
  if (!auth::constant_time_equals(token.substr(dot + 1), mac(encoded, key))) return std::nullopt;
  const auto payload = auth::base64url_decode(encoded);
  if (!payload) return std::nullopt;
  const auto separator = payload->find(';');
  if (separator == std::string::npos) return std::nullopt;
  const double latitude = std::strtod(payload->substr(0, separator).c_str(), nullptr);
  const double longitude = std::strtod(payload->substr(separator + 1).c_str(), nullptr);
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
      std::fabs(longitude) > 180) {
    return std::nullopt;
  }
  return money::Point{latitude, longitude};
}

}  // namespace zumbra::records
