/*
 * Serves each Geocoder call with one GET to the Nominatim server. nominatim_request builds the
 * URL, fetch_json fetches it within the time limit, and nominatim_reply reads the body. Failures
 * reach the caller as GeocoderUnavailable, and the members are only read after construction.
 */
#include "geocoding/nominatim_geocoder.h"

#include <curl/curl.h>

#include "geocoding/http_fetch.h"
#include "geocoding/nominatim_reply.h"
#include "geocoding/nominatim_request.h"

namespace zumbra::geocoding {

NominatimGeocoder::NominatimGeocoder(std::string base_url, std::chrono::milliseconds time_limit)
    : base_url_(std::move(base_url)), time_limit_(time_limit) {
  // Made once at start, before any request thread uses libcurl.
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::vector<StreetSuggestion> NominatimGeocoder::suggest_streets(
    std::string_view text, std::optional<money::Point> near) const {
  return suggestions_from_reply(fetch_json(street_search_url(base_url_, text, near), time_limit_));
}

std::optional<PostalCodeStreet> NominatimGeocoder::lookup_postal_code(
    std::string_view digits) const {
  return postal_code_from_reply(fetch_json(postal_code_search_url(base_url_, digits), time_limit_));
}

std::vector<Candidate> NominatimGeocoder::locate(const AddressQuery& query) const {
  // The query also goes to the reader, which grades each candidate against the typed name and
  // number.
  return candidates_from_reply(fetch_json(address_search_url(base_url_, query), time_limit_),
                               query);
}

}  // namespace zumbra::geocoding
