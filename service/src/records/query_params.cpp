/*
 * Finds one key in a raw query string and returns its value, decoded.
 */
#include "records/query_params.h"

#include "http/router.h"

namespace zumbra::records {

std::optional<std::string> query_param(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto eq = pair.find('=');
    // The first pair whose undecoded name equals the key wins. A bare "key" with no "=" gives an
    // empty value.
    if (pair.substr(0, eq) == key) {
      std::string raw(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
      for (char& c : raw) {
        // "+" turns into a blank before percent-decoding, so "%2B" still decodes to a literal "+".
        if (c == '+') c = ' ';
      }
      std::string decoded;
      if (!http::percent_decode(raw, decoded)) return std::nullopt;
      return decoded;
    }
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return std::nullopt;
}

}  // namespace zumbra::records
