/*
 * Maps an HTTP request target to an entry of the embedded asset table. It strips the query and
 * fragment, percent-decodes, then tries a few key forms in turn, each by linear scan, and falls
 * back to the index page.
 */
#include "assets/asset_lookup.h"

#include <algorithm>
#include <optional>

namespace zumbra::assets {
namespace {

constexpr std::string_view kIndexKey = "/index.html";

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

const EmbeddedAsset* find_key(AssetTable table, std::string_view key) {
  auto it = std::find_if(table.begin(), table.end(),
                         [key](const EmbeddedAsset& asset) { return asset.key == key; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits of an escape must lie inside the text; for example, "a%4" keeps "%4" as
    // literal characters.
    if (text[i] == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string normalize_request_path(std::string_view target) {
  // find_first_of returns npos when neither '?' nor '#' is present, and substr then keeps the
  // whole target.
  std::string_view path = target.substr(0, target.find_first_of("?#"));
  // Only one trailing slash is dropped, so "/" becomes empty and is answered with the index page.
  if (path.ends_with('/')) path.remove_suffix(1);
  return percent_decode(path);
}

const EmbeddedAsset* find_asset(AssetTable table, std::string_view target) {
  std::string key = normalize_request_path(target);
  if (key.empty()) return find_key(table, kIndexKey);
  // A target without a leading slash gets one to match the keys; for example, "/guide" tries
  // "/guide", then "/guide.html", then "/guide/index.html".
  if (!key.starts_with('/')) key.insert(key.begin(), '/');
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (const EmbeddedAsset* asset = find_key(table, candidate)) return asset;
  }
  return find_key(table, kIndexKey);
}

}  // namespace zumbra::assets
