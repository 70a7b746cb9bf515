#include "platform/downloads.h"

#include <algorithm>
#include <cstddef>

namespace zumbra::platform {
namespace {

// Linux and Windows both allow 255 units per name; room is left for " (9999)".
constexpr std::size_t kMaxNameBytes = 240;
constexpr int kMaxNumberedCopies = 9999;

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool is_trusted(std::string_view origin, const std::vector<std::string>& trusted_origins) {
  return std::find(trusted_origins.begin(), trusted_origins.end(), origin) != trusted_origins.end();
}

// C0 controls, DEL, and the C1 controls (U+0080..U+009F, "\xC2\x80".."\xC2\x9F").
std::size_t control_length(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

// Cuts at most `limit` bytes without splitting a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string trimmed(std::string_view text) {
  const auto edge = [](char c) { return c == '.' || c == ' '; };
  while (!text.empty() && edge(text.front())) text.remove_prefix(1);
  while (!text.empty() && edge(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// "foto.jpg" -> {"foto", ".jpg"}; a name without a dot has no extension.
std::pair<std::string_view, std::string_view> split_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace

bool download_accepted(std::string_view uri, std::string_view page_origin,
                       const std::vector<std::string>& trusted_origins) {
  if (!is_trusted(page_origin, trusted_origins)) return false;
  if (starts_with(uri, "data:")) return true;
  if (!starts_with(uri, "blob:")) return false;
  // A blob: address is its creator's origin followed by "/" and an identifier.
  const std::string_view inner = uri.substr(5);
  return std::any_of(trusted_origins.begin(), trusted_origins.end(), [inner](const auto& origin) {
    return starts_with(inner, origin) && inner.substr(origin.size(), 1) == "/";
  });
}

std::string safe_download_name(std::string_view suggested) {
  std::string cleaned;
  for (std::size_t at = 0; at < suggested.size();) {
    if (const std::size_t control = control_length(suggested, at); control > 0) {
      at += control;
      continue;
    }
    const char c = suggested[at++];
    cleaned += (c == '/' || c == '\\') ? '_' : c;
  }
  std::string name = trimmed(cleaned);
  if (name.size() > kMaxNameBytes) {
    // Keep the extension (a short one) so the file still opens with its program.
    auto [stem, extension] = split_extension(name);
    if (extension.size() > 16) extension = {};
    name = trimmed(utf8_prefix(stem, kMaxNameBytes - extension.size())) + std::string(extension);
  }
  if (name.empty()) return std::string(kFallbackDownloadName);
  // Only an extension left after shortening: it gets a name in front.
  if (name.front() == '.') return std::string(kFallbackDownloadName) + name;
  return name;
}

std::string unique_download_path(const std::string& folder, const std::string& name,
                                 const std::function<bool(const std::string& path)>& taken) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  if (!taken(base + name)) return base + name;
  const auto [stem, extension] = split_extension(name);
  for (int copy = 1; copy <= kMaxNumberedCopies; ++copy) {
    std::string candidate =
        base + std::string(stem) + " (" + std::to_string(copy) + ")" + std::string(extension);
    if (!taken(candidate)) return candidate;
  }
  return {};
}

}  // namespace zumbra::platform
