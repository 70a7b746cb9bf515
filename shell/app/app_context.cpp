/*
 * Builds the AppContext the shell runs with: the fixed identity, the main window's options, and a
 * start URL, developer tools and permissions chosen by whether this is a development build, plus
 * the embedded UI. The window icon comes from the UI's asset table, decompressed; when the asset
 * is missing or fails to decode, the icon stays empty and the window gets none.
 */
#include "app/app_context.h"

#include "app/identity.h"
#include "assets/asset_lookup.h"
#include "assets/brotli_decode.h"

namespace zumbra::app {
namespace {

constexpr const char* kAppStartUrl = "app://main/";
constexpr const char* kDevServerUrl = "http://localhost:1420/";
constexpr const char* kIconKey = "/logo-mini.png";

platform::WindowOptions main_window_options() {
  return {
      .label = "main",
      .title = kProductName,
      .width = 1440,
      .height = 900,
      .min_width = 1100,
      .min_height = 700,
      .centered = true,
      .maximized = true,
      // The UI draws its own title bar and resize edges.
      .decorated = false,
      .resizable = true,
      .dark_theme = true,
      .icon_png = {},
  };
}

// The icon only when the UI build carries it (exact key: never the HTML fallback).
std::string icon_from(assets::AssetTable table) {
  for (const auto& asset : table) {
    // A failed decompression yields an empty icon rather than an error.
    if (asset.key == kIconKey) return assets::brotli_decompress(asset.compressed).value_or("");
  }
  return {};
}

}  // namespace

AppContext build_app_context(const assets::EmbeddedUi& ui, const BuildFlavour& flavour) {
  AppContext context{
      .product_name = kProductName,
      .version = kVersion,
      .app_id = kAppId,
      .main_window = main_window_options(),
      .start_url = flavour.dev_build ? kDevServerUrl : kAppStartUrl,
      .developer_tools = flavour.dev_build,
      .permissions = bridge::main_window_permissions(flavour.dev_build),
      .ui = ui,
  };
  // Filled after the initializer because it needs a lookup in the UI's assets.
  context.main_window.icon_png = icon_from(ui.assets);
  return context;
}

}  // namespace zumbra::app
