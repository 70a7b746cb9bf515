#pragma once

#include <chrono>
#include <string>

namespace zumbra::geocoding {

// One GET through libcurl: no redirects, a total time limit, at most 2 MiB of body. Anything
// but a 200 answer within the limit throws GeocoderUnavailable.
std::string fetch_json(const std::string& url, std::chrono::milliseconds time_limit);

}  // namespace zumbra::geocoding
