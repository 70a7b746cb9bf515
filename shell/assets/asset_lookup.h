#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.h"

namespace zumbra::assets {

// Drops the query and fragment of a request target and removes one trailing
// "/", then percent-decodes; invalid escapes are kept as they are.
std::string normalize_request_path(std::string_view target);

// Percent-decodes; a "%" not followed by two hex digits stays literal.
std::string percent_decode(std::string_view text);

// Finds the asset that answers a request target: the exact key, then the key
// with ".html", then the key followed by "/index.html", and finally
// "/index.html" itself, so client-side routes survive a full reload.
// Returns nullptr only when the table has no "/index.html".
const EmbeddedAsset* find_asset(AssetTable table, std::string_view target);

}  // namespace zumbra::assets
