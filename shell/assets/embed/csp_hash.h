#pragma once

#include <string>
#include <string_view>

namespace zumbra::assets::embed {

// The content-security-policy source expression of a script: "sha256-<base64>".
std::string csp_sha256(std::string_view script);

}  // namespace zumbra::assets::embed
