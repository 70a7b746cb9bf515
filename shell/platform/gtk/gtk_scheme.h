#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "platform/scheme_handler.h"

namespace zumbra::platform::gtk {

// Registers `scheme` on the context, marks it secure (a secure context for the
// page, like https) and answers its requests with `handler`.
void register_private_scheme(WebKitWebContext* context, const std::string& scheme,
                             std::shared_ptr<SchemeHandler> handler);

}  // namespace zumbra::platform::gtk
