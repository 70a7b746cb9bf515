#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::problems {

// Smaller than any real photo: only a header or a stub comes in under this.
inline constexpr std::size_t kMinPhotoBytes = 256;

// The image type read from the file's own header (JPEG, PNG or WebP), never from what the sender
// claims: the header must parse as far as the image's dimensions, and they must not be zero.
// Nothing for anything else, a prefix of an image included.
std::optional<std::string> image_content_type(std::string_view bytes);

}  // namespace zumbra::problems
