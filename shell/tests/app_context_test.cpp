/*
 * Tests build_app_context: the window icon is the decompressed embedded "/logo-mini.png", and the
 * dev_build flag picks the start URL and developer tools.
 */
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "assets/embed/brotli_encode.h"

namespace zumbra::app {
namespace {

TEST(AppContext, IconComesOnlyFromTheEmbeddedLogo) {
  const std::string png = "\x89PNG fake bytes";
  // Assets are stored Brotli-compressed, so expecting the raw png bytes shows that the context
  // decompresses the logo.
  const std::string packed_png = *assets::embed::brotli_compress(png);
  const std::string packed_html = *assets::embed::brotli_compress("<!doctype html>");
  const assets::EmbeddedAsset with_logo[] = {{"/index.html", packed_html, "text/html"},
                                             {"/logo-mini.png", packed_png, "image/png"}};
  const assets::EmbeddedAsset without_logo[] = {{"/index.html", packed_html, "text/html"}};

  EXPECT_EQ(build_app_context({with_logo, {}}, {}).main_window.icon_png, png);
  // Never the document that unknown paths fall back to.
  EXPECT_EQ(build_app_context({without_logo, {}}, {}).main_window.icon_png, "");
}

TEST(AppContext, DevelopmentBuildsUseTheDevServer) {
  // Designated initializers set only dev_build, leaving every other option at its default.
  AppContext shipped = build_app_context({}, {.dev_build = false});
  AppContext dev = build_app_context({}, {.dev_build = true});
  EXPECT_EQ(shipped.start_url, "app://main/");
  EXPECT_FALSE(shipped.developer_tools);
  EXPECT_EQ(dev.start_url, "http://localhost:1420/");
  EXPECT_TRUE(dev.developer_tools);
}

}  // namespace
}  // namespace zumbra::app
