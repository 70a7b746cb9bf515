#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace zumbra::platform::gtk {

// Saves what the app's pages download (see platform/downloads.h) into the
// user's downloads folder, never over an existing file; refuses the rest.
// `trusted_origins` must outlive `context`.
void accept_downloads(WebKitWebContext* context, const std::vector<std::string>* trusted_origins);

}  // namespace zumbra::platform::gtk
