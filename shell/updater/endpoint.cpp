#include "updater/endpoint.h"

#include <cctype>
#include <utility>

namespace zumbra::updater {
namespace {

// Only the text is lowered, so the prefix must already be lowercase.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Replaces "{{name}}" and "%7B%7Bname%7D%7D" (hex digits in either case).
std::string replace_placeholder(std::string_view text, std::string_view name,
                                std::string_view value) {
  const std::string plain = "{{" + std::string(name) + "}}";
  // Kept lowercase because it is matched case-insensitively: %7B and %7b both match.
  const std::string encoded = "%7b%7b" + std::string(name) + "%7d%7d";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(plain)) {
      out += value;
      i += plain.size();
    } else if (starts_with_ignoring_case(rest, encoded)) {
      out += value;
      i += encoded.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

ResolvedEndpoint resolve_endpoint(std::string_view endpoint, const EndpointValues& values) {
  if (!starts_with_ignoring_case(endpoint, "https://")) {
    return {{}, kInsecureEndpointText};
  }
  std::string url = replace_placeholder(endpoint, "current_version", values.current_version);
  url = replace_placeholder(url, "target", values.target);
  url = replace_placeholder(url, "arch", values.arch);
  url = replace_placeholder(url, "bundle_type", values.bundle_type);
  return {std::move(url), {}};
}

}  // namespace zumbra::updater
