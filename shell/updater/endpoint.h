#pragma once

#include <string>
#include <string_view>

namespace zumbra::updater {

inline constexpr const char* kInsecureEndpointText =
    "The configured updater endpoint must use a secure protocol like `https`.";

struct EndpointValues {
  std::string current_version;
  std::string target;
  std::string arch;
  std::string bundle_type;
};

struct ResolvedEndpoint {
  std::string url;    // empty when refused
  std::string error;  // the refusal text
};

// The address to ask, placeholders ({{current_version}}, {{target}}, {{arch}},
// {{bundle_type}}, plain or percent-encoded) replaced; refused unless HTTPS.
ResolvedEndpoint resolve_endpoint(std::string_view endpoint, const EndpointValues& values);

}  // namespace zumbra::updater
