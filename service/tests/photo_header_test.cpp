// Photos are recognised by parsing their headers, not by a few leading bytes.
#include <gtest/gtest.h>

#include "problems/image_header.h"
#include "support/photo_fixtures.h"

namespace zumbra {
namespace {

using testing::photo_fixture;

// Puts a little-endian 32-bit value at `at`.
void put_le32(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Byte i receives bits 8i to 8i+7, lowest byte first; `at` must leave room for four bytes.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(PhotoHeader, RealImagesAreRecognisedByTheirOwnHeaders) {
  const std::vector<std::pair<std::string, std::string>> images = {
      {"photo.jpg", "image/jpeg"},
      {"photo-progressive.jpg", "image/jpeg"},
      {"photo.png", "image/png"},
      {"photo.webp", "image/webp"},
      {"photo-lossless.webp", "image/webp"},
      {"photo-alpha.webp", "image/webp"},
  };
  for (const auto& [name, type] : images) {
    const std::string bytes = photo_fixture(name);
    // Each fixture is at least the minimum size, so what decides recognition here is the header.
    EXPECT_GE(bytes.size(), problems::kMinPhotoBytes) << name;
    EXPECT_EQ(problems::image_content_type(bytes), type) << name;
  }
}

TEST(PhotoHeader, PrefixesStubsAndDisguisesAreRefused) {
  const std::string jpeg = photo_fixture("photo.jpg");
  const std::string png = photo_fixture("photo.png");
  const std::string webp = photo_fixture("photo.webp");

  std::string png_zero_width = png;
  // In PNG, bytes 16 to 19 are IHDR's width, after the 8-byte signature, the chunk length and the
  // type.
  png_zero_width.replace(16, 4, std::string(4, '\0'));
  std::string png_long_header = png;
  // Byte 11 is the low byte of the first chunk's length, turning IHDR's 13 into 14.
  png_long_header[11] = 14;
  std::string webp_wrong_size = webp;
  // The RIFF size should be the file size minus 8; writing the whole size overstates it by 8.
  put_le32(webp_wrong_size, 4, static_cast<std::uint32_t>(webp.size()));  // 8 bytes too many
  std::string webp_other_chunk = webp;
  // Bytes 12 to 15 are the first chunk's tag, so this WebP's first chunk is no longer a VP8 one.
  webp_other_chunk.replace(12, 4, "ALPH");
  std::string jpeg_zero_height = jpeg;
  // The frame header (FF C0) of this baseline file: height follows length and precision.
  const auto sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpeg_zero_height.replace(sof + 5, 2, std::string(2, '\0'));
  std::string jpeg_broken_length = jpeg;
  // Bytes 0 to 3 are FF D8 and the first marker, so byte 4 is the high byte of that segment's
  // length.
  jpeg_broken_length[4] = '\x7F';  // the first segment claims more than the file holds

  const std::vector<std::pair<std::string, std::string>> refused = {
      {"three-byte JPEG", "\xFF\xD8\xFF"},
      {"HTML behind a JPEG prefix", std::string("\xFF\xD8\xFF\xE0", 4) +
                                        "<html><script>alert(1)</script></html>" +
                                        std::string(400, ' ')},
      {"JPEG cut before its frame header", jpeg.substr(0, sof)},
      {"JPEG with zero height", jpeg_zero_height},
      {"JPEG segment longer than the file", jpeg_broken_length},
      {"image data before any frame header",
       std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + std::string(400, 'x')},
      {"PNG cut inside IHDR", png.substr(0, 20)},
      {"PNG with zero width", png_zero_width},
      {"PNG whose first chunk is not a 13-byte IHDR", png_long_header},
      {"WebP whose RIFF size is not the file's", webp_wrong_size},
      {"WebP cut short", webp.substr(0, webp.size() - 10)},
      {"WebP without a VP8 chunk", webp_other_chunk},
      {"GIF", "GIF89a" + std::string(400, '\0')},
      {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
      {"empty", ""},
  };
  for (const auto& [label, bytes] : refused) {
    // Every one of these returns no type rather than a guessed one.
    EXPECT_EQ(problems::image_content_type(bytes), std::nullopt) << label;
  }
}

}  // namespace
}  // namespace zumbra
