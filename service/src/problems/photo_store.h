#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "http/message.h"
#include "problems/image_header.h"

namespace zumbra::problems {

// Delivery and problem photos are kept small; the courier app compresses before sending.
inline constexpr std::size_t kMaxPhotoBytes = 900 * 1024;

// Stores the photo under DATA_DIR/photos/STORE/ with a random name and returns that name.
// Throws a 400 for an empty, too small, oversized or non-image body.
std::string save_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                       std::string_view bytes);

// The photo as an image response of the type it was checked as when stored; a 404 saying it was
// removed when the file is gone.
http::HttpResponse photo_response(const std::filesystem::path& data_dir,
                                  const std::string& store_id,
                                  const std::optional<std::string>& file_name);

void remove_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                  const std::optional<std::string>& file_name);

}  // namespace zumbra::problems
