/*
 * Reads jsonv2 /search replies into suggestions, a postal-code street or candidates. Each reader
 * parses the body once as a list and skips entries that are not objects or lack what it needs.
 * Fields are read through text_of and address_of, so missing, non-string and empty values all
 * count as absent.
 */
#include "geocoding/nominatim_reply.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "geocoding/name_key.h"
#include "geocoding/postal_code.h"

namespace zumbra::geocoding {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxSuggestions = 5;
constexpr std::size_t kMaxCandidates = 5;

json parse_list(std::string_view body) {
  // With exceptions off, bad JSON comes back discarded instead of throwing, and both bad JSON and
  // a non-list become GeocoderUnavailable.
  json reply = json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_array()) {
    throw GeocoderUnavailable("the address server answered something that is not a JSON list");
  }
  return reply;
}

std::optional<std::string> text_of(const json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  // An empty string counts as missing, so first_text moves on to its next key.
  if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::optional<std::string> first_text(const json& object, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (auto value = text_of(object, key)) return value;
  }
  return std::nullopt;
}

const json& address_of(const json& result) {
  // A result without an address object reads as an empty one, letting callers look up keys without
  // checking.
  static const json kEmpty = json::object();
  const auto it = result.find("address");
  return it != result.end() && it->is_object() ? *it : kEmpty;
}

// The street a result lies on: its address's road, or the result itself when it is a road.
std::optional<std::string> road_of(const json& result) {
  if (auto road = text_of(address_of(result), "road")) return road;
  if (text_of(result, "category") == "highway") return text_of(result, "name");
  return std::nullopt;
}

std::optional<std::string> neighborhood_of(const json& result) {
  return first_text(address_of(result), {"suburb", "neighbourhood", "quarter", "city_district"});
}

std::optional<std::string> city_of(const json& result) {
  return first_text(address_of(result), {"city", "town", "village", "municipality"});
}

std::optional<double> coordinate(const json& result, const char* key) {
  const auto it = result.find(key);
  if (it == result.end()) return std::nullopt;
  double value = NAN;
  // Coordinates may be numbers or numeric strings: "-23.55" reads as -23.55, while "12abc" or ""
  // is rejected because strtod must consume the whole text.
  if (it->is_number()) {
    value = it->get<double>();
  } else if (it->is_string()) {
    const std::string text = it->get<std::string>();
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
  }
  // Any other JSON type leaves the value NaN and is refused here, as are infinities.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> postal_code_of(const json& result) {
  auto code = text_of(address_of(result), "postcode");
  if (!code) return std::nullopt;
  // A recognised CEP is rewritten in the standard format; anything else is kept as the server
  // wrote it.
  if (const auto digits = postal_code_digits(*code)) return format_postal_code(*digits);
  return code;
}

}  // namespace

std::vector<StreetSuggestion> suggestions_from_reply(std::string_view body) {
  std::vector<StreetSuggestion> suggestions;
  std::set<std::pair<std::string, std::string>> seen;
  for (const json& result : parse_list(body)) {
    if (!result.is_object()) continue;
    const auto road = road_of(result);
    if (!road) continue;
    const std::string city = city_of(result).value_or("");
    // Repeats of the same road in the same city are skipped, and a missing city counts as "".
    if (!seen.emplace(*road, city).second) continue;
    suggestions.push_back({*road, city});
    if (suggestions.size() == kMaxSuggestions) break;
  }
  return suggestions;
}

std::optional<PostalCodeStreet> postal_code_from_reply(std::string_view body) {
  std::optional<PostalCodeStreet> found;
  for (const json& result : parse_list(body)) {
    if (!result.is_object()) continue;
    const auto road = road_of(result);
    if (!road) continue;
    // A second, different road means the CEP is not a single street, so nothing is found; repeats
    // of the first road keep its first neighborhood.
    if (found && found->street_name != *road) return std::nullopt;
    if (!found) found = PostalCodeStreet{*road, neighborhood_of(result)};
  }
  return found;
}

std::vector<Candidate> candidates_from_reply(std::string_view body, const AddressQuery& query) {
  const StreetKey typed = street_key(query.street_name);
  std::vector<Candidate> candidates;
  std::set<std::string> seen;
  for (const json& result : parse_list(body)) {
    if (!result.is_object()) continue;
    const auto latitude = coordinate(result, "lat");
    const auto longitude = coordinate(result, "lon");
    // Latitudes beyond ±90 and longitudes beyond ±180 are dropped.
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
      continue;
    }
    Candidate candidate;
    candidate.point = {*latitude, *longitude};
    candidate.parts.street_name = road_of(result);
    candidate.parts.street_number = text_of(address_of(result), "house_number");
    candidate.parts.neighborhood = neighborhood_of(result);
    candidate.parts.postal_code = postal_code_of(result);
    candidate.formatted_address =
        text_of(result, "display_name").value_or(candidate.parts.street_name.value_or(""));
    // When two results share the same display text, only the first is kept.
    if (candidate.formatted_address.empty() || !seen.insert(candidate.formatted_address).second) {
      continue;
    }
    const bool number_missing = !query.street_number.empty() && !candidate.parts.street_number;
    const bool name_exact =
        candidate.parts.street_name &&
        match_street(typed, street_key(*candidate.parts.street_name)) == NameMatch::kExact;
    // Typing "Av Paulista" and "1000" against a result on "Avenida Paulista" without a house
    // number gives a partial match because the number is missing; with the number it is exact.
    candidate.partial_match = number_missing || !name_exact;
    candidates.push_back(std::move(candidate));
    if (candidates.size() == kMaxCandidates) break;
  }
  return candidates;
}

}  // namespace zumbra::geocoding
