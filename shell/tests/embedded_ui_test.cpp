/*
 * Checks the embedded UI against the UI build folder, and checks the generator's parts. Each
 * embedded asset must decompress to the exact bytes of its file and carry the content type that
 * content_type_for gives for its key. The keys must cover every regular file in the folder, and
 * each JavaScript asset's CSP hash must equal one computed separately with GLib. The generator
 * tests cover csp_sha256, brotli round trips, and the escaping of bytes in generated C++ string
 * literals.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "assets/brotli_decode.h"
#include "assets/content_type.h"
#include "assets/embed/brotli_encode.h"
#include "assets/embed/csp_hash.h"
#include "assets/embed/source_writer.h"
#include "assets/embedded_ui.h"

namespace zumbra::assets {
namespace {

// Folder of the UI build that the embedded assets are compared with.
const std::filesystem::path kDist = ZUMBRA_TEST_UI_DIST;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SHA-256 computed by GLib, independently of the generator's libsodium.
std::string glib_csp_sha256(const std::string& bytes) {
  // The result is "sha256-" followed by standard base64 of the 32 raw digest bytes. length starts
  // at the buffer size, which g_checksum_get_digest needs to be big enough, and it is set to the
  // number of bytes written.
  GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  guint8 digest[32];
  gsize length = sizeof digest;
  g_checksum_get_digest(checksum, digest, &length);
  g_checksum_free(checksum);
  gchar* base64 = g_base64_encode(digest, length);
  std::string result = std::string("sha256-") + base64;
  g_free(base64);
  return result;
}

// Development builds may run without a UI build: they load the dev server.
bool have_ui_build() {
  return std::filesystem::exists(kDist / "index.html");
}

TEST(EmbeddedUi, EveryFileOfTheUiBuildDecompressesToItsOriginalBytes) {
  // Without index.html these tests are skipped rather than failed.
  if (!have_ui_build()) GTEST_SKIP() << "no UI build at " << kDist;
  EmbeddedUi ui = embedded_ui();
  std::set<std::string> keys;
  for (const auto& asset : ui.assets) {
    SCOPED_TRACE(std::string(asset.key));
    keys.emplace(asset.key);
    auto bytes = brotli_decompress(asset.compressed);
    ASSERT_TRUE(bytes.has_value());
    // Keys begin with "/". relative_path drops that slash, because joining an absolute path onto
    // kDist would replace the folder instead of entering it.
    EXPECT_EQ(*bytes, read_file(kDist / std::filesystem::path(asset.key).relative_path()));
    EXPECT_EQ(asset.content_type, content_type_for(asset.key));
  }
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDist)) {
    if (entry.is_regular_file()) {
      // Building file names the same way, with a leading "/" and forward slashes, lets the two
      // sets be compared directly, which catches files missing from the embed or extra in it.
      files.insert("/" + entry.path().lexically_relative(kDist).generic_string());
    }
  }
  EXPECT_EQ(keys, files);
  EXPECT_TRUE(keys.contains("/index.html"));
}

TEST(EmbeddedUi, RecordsTheCspHashOfEachScript) {
  if (!have_ui_build()) GTEST_SKIP() << "no UI build at " << kDist;
  EmbeddedUi ui = embedded_ui();
  std::set<std::string> scripts;
  for (const auto& asset : ui.assets) {
    if (asset.content_type == "text/javascript") scripts.emplace(asset.key);
  }
  // The number of hashes must match the number of JavaScript assets, and every hash must name one
  // of them.
  ASSERT_EQ(ui.script_hashes.size(), scripts.size());
  for (const auto& hash : ui.script_hashes) {
    EXPECT_TRUE(scripts.contains(std::string(hash.key)));
    std::string script = read_file(kDist / std::filesystem::path(hash.key).relative_path());
    EXPECT_EQ(hash.csp_hash, glib_csp_sha256(script)) << hash.key;
  }
}

TEST(Generator, CspHashMatchesAnIndependentSha256) {
  for (const std::string& script :
       {std::string(), std::string("console.log('olá')"), std::string(100000, 'x')}) {
    EXPECT_EQ(embed::csp_sha256(script), glib_csp_sha256(script));
  }
  // The well-known digest of the empty input.
  EXPECT_EQ(embed::csp_sha256(""), "sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
}

TEST(Generator, BrotliRoundTripsBinaryAndEmptyInput) {
  std::string every_byte;
  // 7 shares no factor with 256, so each run of 256 values of i gives every byte value once. That
  // makes 10240 bytes in all.
  for (int i = 0; i < 256 * 40; ++i) every_byte.push_back(static_cast<char>(i * 7 % 256));
  for (const std::string& original : {std::string(), every_byte}) {
    auto packed = embed::brotli_compress(original);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(brotli_decompress(*packed), original);
  }
  // Input that is not a brotli stream gives no value.
  EXPECT_FALSE(brotli_decompress("garbage").has_value());
  // A truncated stream is an error, not a shorter file.
  auto packed = embed::brotli_compress(every_byte);
  EXPECT_FALSE(brotli_decompress(packed->substr(0, packed->size() / 2)).has_value());
}

TEST(Generator, LiteralEscapesNeverMergeWithFollowingCharacters) {
  EXPECT_EQ(embed::cpp_string_literal_body(std::string("\0"
                                                       "1",
                                                       2)),
            "\\0001");
  EXPECT_EQ(embed::cpp_string_literal_body("a\"b\\c?\n"), "a\\\"b\\\\c\\077\\012");
}

}  // namespace
}  // namespace zumbra::assets
