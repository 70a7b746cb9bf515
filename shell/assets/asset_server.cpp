/*
 * Turns a request target into a status, a content type and a body. The looked-up asset is
 * decompressed for a 200; the answer is 404 when the table lacks even an index page and 500 when
 * decompression fails.
 */
#include "assets/asset_server.h"

#include "assets/asset_lookup.h"
#include "assets/brotli_decode.h"

namespace zumbra::assets {

AssetResponse serve_asset(AssetTable table, std::string_view target) {
  const EmbeddedAsset* asset = find_asset(table, target);
  if (asset == nullptr) {
    return {404, "text/plain; charset=utf-8", "Interface do Zumbra ausente nesta compilação."};
  }
  auto body = brotli_decompress(asset->compressed);
  if (!body) {
    return {500, "text/plain; charset=utf-8", "Arquivo da interface do Zumbra corrompido."};
  }
  return {200, std::string(asset->content_type), std::move(*body)};
}

}  // namespace zumbra::assets
