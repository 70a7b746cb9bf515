#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.h"

namespace zumbra::assets {

struct AssetResponse {
  int status = 200;
  std::string content_type;
  std::string body;
};

// Answers a request target on the app's private origin from the table,
// decompressing afresh on every request (nothing is cached).
AssetResponse serve_asset(AssetTable table, std::string_view target);

}  // namespace zumbra::assets
