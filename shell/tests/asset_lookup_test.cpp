/*
 * Tests how embedded assets are found, served and typed. find_asset ignores query and fragment,
 * removes one trailing slash, percent-decodes, also tries the ".html" and "/index.html" forms, and
 * otherwise answers with "/index.html". serve_asset decompresses the chosen entry, and
 * content_type_for picks a type from the extension.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_lookup.h"
#include "assets/asset_server.h"
#include "assets/content_type.h"

namespace zumbra::assets {
namespace {

// Lookup works on keys only; the bytes are irrelevant here.
const EmbeddedAsset kTable[] = {
    {"/index.html", "", "text/html"},
    {"/assets/index-abc.js", "", "text/javascript"},
    {"/assets/index-abc.css", "", "text/css"},
    {"/logo-mini.png", "", "image/png"},
    {"/logo-completa.svg", "", "image/svg+xml"},
    {"/sobre.html", "", "text/html"},
    {"/ajuda/index.html", "", "text/html"},
    {"/dir with space/a b.txt", "", "text/plain"},
};

// One parameter: a request target and the key of the entry find_asset must return for it.
struct LookupCase {
  const char* target;
  const char* expected_key;
};

// Lets gtest name each case by its target, showing "(empty)" rather than nothing for the empty
// target.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << (*c.target ? c.target : "(empty)");
}

class AssetLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(AssetLookupTest, FindsTheAssetThatAnswersTheRequest) {
  const EmbeddedAsset* asset = find_asset(kTable, GetParam().target);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->key, GetParam().expected_key);
}

// Unknown paths such as "/dashboard" expect "/index.html", just like the empty target, so a miss
// and the fallback look the same here.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLookupTest,
    testing::Values(
        LookupCase{"", "/index.html"}, LookupCase{"/", "/index.html"},
        LookupCase{"/assets/index-abc.js", "/assets/index-abc.js"},
        LookupCase{"/assets/index-abc.js/", "/assets/index-abc.js"},
        LookupCase{"/assets/index-abc.js?v=2", "/assets/index-abc.js"},
        LookupCase{"/assets/index-abc.js#top", "/assets/index-abc.js"},
        LookupCase{"/assets/index%2Dabc.css", "/assets/index-abc.css"},
        LookupCase{"/dir%20with%20space/a%20b.txt", "/dir with space/a b.txt"},
        // An invalid escape stays literal and so matches nothing.
        LookupCase{"/logo-mini%zz.png", "/index.html"},
        LookupCase{"/logo-mini.png%", "/index.html"}, LookupCase{"/logo-mini.png%4", "/index.html"},
        LookupCase{"/sobre", "/sobre.html"}, LookupCase{"/ajuda", "/ajuda/index.html"},
        LookupCase{"/ajuda/", "/ajuda/index.html"}, LookupCase{"/nao-existe.png", "/index.html"},
        LookupCase{"/relatorios", "/index.html"}, LookupCase{"/dashboard", "/index.html"},
        LookupCase{"/login?sessao=expirada", "/index.html"},
        // Only one trailing slash is removed.
        LookupCase{"/logo-mini.png//", "/index.html"},
        // Decoding happens after the trailing slash is removed.
        LookupCase{"/logo-mini.png%2F", "/index.html"},
        LookupCase{"/../index.html", "/index.html"}));

// With no "/index.html" there is nothing to fall back to, so a miss gives nullptr while exact keys
// still match.
TEST(AssetLookup, WithoutAnIndexNothingAnswers) {
  const EmbeddedAsset only_script[] = {{"/app.js", "", "text/javascript"}};
  EXPECT_EQ(find_asset(only_script, "/dashboard"), nullptr);
  EXPECT_EQ(find_asset(only_script, "/app.js")->key, "/app.js");
}

// Lowercase hex decodes like uppercase; "%", "%g1" and "%1g" stay literal; "%C3%A7" yields its two
// UTF-8 bytes unchanged.
TEST(AssetLookup, PercentDecodingKeepsInvalidEscapes) {
  EXPECT_EQ(percent_decode("a%20b%2fc%41"), "a b/cA");
  EXPECT_EQ(percent_decode("%"), "%");
  EXPECT_EQ(percent_decode("%g1%1g%"), "%g1%1g%");
  EXPECT_EQ(percent_decode("%C3%A7"), "\xC3\xA7");
}

// A miss is served as the decompressed index at status 200, data that fails to decompress gives
// 500, and an empty table gives 404.
TEST(AssetServer, AnswersUnknownPathsWithTheDocumentAndCorruptDataWithAnError) {
  const std::string_view hi_compressed("\x8f\x00\x80hi\x03", 6);  // `printf hi | brotli`
  const EmbeddedAsset table[] = {{"/index.html", hi_compressed, "text/html"},
                                 {"/broken.js", "not brotli", "text/javascript"}};
  AssetResponse page = serve_asset(table, "/nao-existe.png");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.content_type, "text/html");
  EXPECT_EQ(page.body, "hi");
  EXPECT_EQ(serve_asset(table, "/broken.js").status, 500);
  EXPECT_EQ(serve_asset({}, "/").status, 404);
}

// Case does not matter; no extension, an unknown one like ".xyz", or a dot only in a folder name
// gives application/octet-stream.
TEST(ContentType, ByExtension) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"/index.html", "text/html"},
      {"/assets/index-DscQWOh-.js", "text/javascript"},
      {"/assets/index-B42jNNbo.css", "text/css"},
      {"/logo-mini.png", "image/png"},
      {"/logo-completa.svg", "image/svg+xml"},
      {"/LOGO.PNG", "image/png"},
      {"/fonts/a.woff2", "font/woff2"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/README", "application/octet-stream"},
      {"/archive.tar.xyz", "application/octet-stream"},
      {"/dotted.dir/noext", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace zumbra::assets
