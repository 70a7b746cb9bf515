/*
 * Builds Nominatim /search URLs. Every request asks for jsonv2 with address details, and each
 * parameter value is percent-encoded. A store position adds a bounded box around it.
 */
#include "geocoding/nominatim_request.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "geocoding/postal_code.h"

namespace zumbra::geocoding {
namespace {

// About 50 km around the store, in degrees.
constexpr double kAreaDegrees = 0.45;

using Params = std::vector<std::pair<std::string, std::string>>;

std::string search_url(std::string_view base_url, const Params& params) {
  std::string url = std::string(base_url) + "/search?format=jsonv2&addressdetails=1";
  // Only values are encoded; parameter names are fixed literals.
  for (const auto& [name, value] : params) url += "&" + name + "=" + url_encode(value);
  return url;
}

void add_area(Params& params, const std::optional<money::Point>& near) {
  if (!near) return;
  char box[128];
  // Viewbox order is left, top, right, bottom: near (-23.5, -46.6) gives
  // "-47.05000,-23.05000,-46.15000,-23.95000".
  std::snprintf(box, sizeof box, "%.5f,%.5f,%.5f,%.5f", near->longitude - kAreaDegrees,
                near->latitude + kAreaDegrees, near->longitude + kAreaDegrees,
                near->latitude - kAreaDegrees);
  params.emplace_back("viewbox", box);
  // bounded keeps results inside the box instead of only preferring them.
  params.emplace_back("bounded", "1");
}

}  // namespace

std::string url_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters, digits and "-_.~" pass; every other byte, UTF-8 included, becomes %XX, so a space
    // becomes "%20".
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::string street_search_url(std::string_view base_url, std::string_view text,
                              std::optional<money::Point> near) {
  // Free-text search; ten results are asked for, while suggestions_from_reply keeps at most five
  // distinct ones.
  Params params{{"limit", "10"}, {"countrycodes", "br"}, {"q", std::string(text)}};
  add_area(params, near);
  return search_url(base_url, params);
}

std::string postal_code_search_url(std::string_view base_url, std::string_view digits) {
  // The CEP digits go out in the standard format, with no area limit.
  return search_url(
      base_url, {{"limit", "5"}, {"country", "br"}, {"postalcode", format_postal_code(digits)}});
}

std::string address_search_url(std::string_view base_url, const AddressQuery& query) {
  // The number goes before the name, so "1250" and "Rua X" become "1250 Rua X".
  std::string street = query.street_number.empty() ? query.street_name
                                                   : query.street_number + " " + query.street_name;
  Params params{{"limit", "5"}, {"country", "br"}, {"street", std::move(street)}};
  add_area(params, query.near);
  return search_url(base_url, params);
}

}  // namespace zumbra::geocoding
