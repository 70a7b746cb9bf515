#pragma once

#include <span>
#include <string_view>

namespace zumbra::assets {

// One file of the UI build, stored Brotli-compressed inside the executable.
struct EmbeddedAsset {
  std::string_view key;  // path with leading slash, e.g. "/index.html"
  std::string_view compressed;
  std::string_view content_type;
};

// CSP source-list hash ("sha256-<base64>") of one script of the UI build.
struct ScriptHash {
  std::string_view key;
  std::string_view csp_hash;
};

using AssetTable = std::span<const EmbeddedAsset>;

// The tables written by the asset generator at build time.
struct EmbeddedUi {
  AssetTable assets;
  std::span<const ScriptHash> script_hashes;
};

}  // namespace zumbra::assets
