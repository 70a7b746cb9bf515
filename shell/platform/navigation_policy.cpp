/*
 * Allows a navigation when its engine-computed origin exactly matches a trusted origin, or when it
 * is one of two blank documents.
 */
#include "platform/navigation_policy.h"

#include <algorithm>

namespace zumbra::platform {

bool navigation_allowed(std::string_view uri, std::string_view origin,
                        const std::vector<std::string>& trusted_origins) {
  if (uri == "about:blank" || uri == "about:srcdoc") return true;
  return std::find(trusted_origins.begin(), trusted_origins.end(), origin) != trusted_origins.end();
}

}  // namespace zumbra::platform
