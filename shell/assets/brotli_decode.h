#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::assets {

// Decompresses one Brotli stream; nullopt when the data is corrupt or truncated.
std::optional<std::string> brotli_decompress(std::string_view compressed);

}  // namespace zumbra::assets
