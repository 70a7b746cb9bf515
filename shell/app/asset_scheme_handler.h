#pragma once

#include "assets/asset_table.h"
#include "platform/scheme_handler.h"

namespace zumbra::app {

// Serves the embedded UI on the app's private origin (app://main/).
class AssetSchemeHandler : public platform::SchemeHandler {
 public:
  explicit AssetSchemeHandler(assets::AssetTable table) : table_(table) {}
  platform::SchemeResponse handle(const platform::SchemeRequest& request) override;

 private:
  assets::AssetTable table_;
};

}  // namespace zumbra::app
