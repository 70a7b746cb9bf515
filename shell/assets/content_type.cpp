/*
 * Picks a MIME type from the extension of a path's last segment using a fixed table, and defaults
 * to application/octet-stream.
 */
#include "assets/content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace zumbra::assets {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kTypesByExtension{{
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain"},
}};

}  // namespace

std::string_view content_type_for(std::string_view path) {
  // When the path has no '/', npos + 1 wraps to 0 and the whole path becomes the name; either way,
  // dots in folder names are never read as an extension.
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  auto dot = name.find_last_of('.');
  // A name such as "README" has no dot; "archive.tar.gz" yields "gz", which is not in the table
  // and so also ends as octet-stream.
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension(name.substr(dot + 1));
  // Lowercasing through unsigned char keeps tolower defined for bytes above 127; "LOGO.PNG"
  // therefore matches "png".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypesByExtension) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace zumbra::assets
