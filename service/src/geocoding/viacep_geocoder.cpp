#include "geocoding/viacep_geocoder.h"

#include <curl/curl.h>

#include "geocoding/http_fetch.h"
#include "geocoding/viacep_reply.h"

namespace zumbra::geocoding {

ViaCepGeocoder::ViaCepGeocoder(std::unique_ptr<Geocoder> streets, std::string base_url,
                               std::chrono::milliseconds time_limit)
    : streets_(std::move(streets)), base_url_(std::move(base_url)), time_limit_(time_limit) {
  // Made once at start, before any request thread uses libcurl.
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::vector<StreetSuggestion> ViaCepGeocoder::suggest_streets(
    std::string_view text, std::optional<money::Point> near) const {
  return streets_->suggest_streets(text, near);
}

std::optional<PostalCodeStreet> ViaCepGeocoder::lookup_postal_code(std::string_view digits) const {
  // Only eight digits ever go into the path, so it needs no escaping.
  if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string url = base_url_ + "/" + std::string(digits) + "/json/";
  return postal_code_from_viacep_reply(fetch_json(url, time_limit_));
}

std::vector<Candidate> ViaCepGeocoder::locate(const AddressQuery& query) const {
  return streets_->locate(query);
}

}  // namespace zumbra::geocoding
