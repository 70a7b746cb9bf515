#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::assets::embed {

// Compresses with Brotli at its best quality (11); nullopt if the encoder fails.
std::optional<std::string> brotli_compress(std::string_view data);

}  // namespace zumbra::assets::embed
