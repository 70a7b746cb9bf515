#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "http/message.h"

namespace zumbra::problems {

// Delivery and problem photos are kept small; the courier app compresses before sending.
inline constexpr std::size_t kMaxPhotoBytes = 900 * 1024;

// The image type told by the file's first bytes (JPEG, PNG or WebP), never by what the sender
// claims; nothing for anything else.
std::optional<std::string> image_content_type(std::string_view bytes);

// Stores the photo under DATA_DIR/photos/STORE/ with a random name and returns that name.
// Throws a 400 for an empty, oversized or non-image body.
std::string save_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                       std::string_view bytes);

// The photo as an image response; a 404 saying it was removed when the file is gone.
http::HttpResponse photo_response(const std::filesystem::path& data_dir,
                                  const std::string& store_id,
                                  const std::optional<std::string>& file_name);

void remove_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                  const std::optional<std::string>& file_name);

}  // namespace zumbra::problems
