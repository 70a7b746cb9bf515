#pragma once

#include <string_view>

namespace zumbra::assets {

// Content type served for a file of the UI build, chosen by its extension
// (case-insensitive); unknown kinds are served as opaque bytes.
std::string_view content_type_for(std::string_view path);

}  // namespace zumbra::assets
