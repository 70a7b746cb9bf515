#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zumbra::platform {

// Whether any frame of the app's web views may load `uri`, whose origin the web
// engine computed as `origin`. Only the app's own origins and blank documents
// are loaded: other pages never run next to the bridge, and dropped files or
// stray links are not navigated to.
bool navigation_allowed(std::string_view uri, std::string_view origin,
                        const std::vector<std::string>& trusted_origins);

}  // namespace zumbra::platform
