#include "problems/image_header.h"

#include <cstdint>

namespace zumbra::problems {
namespace {

std::uint32_t byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t big_endian_16(std::string_view bytes, std::size_t at) {
  return (byte_at(bytes, at) << 8) | byte_at(bytes, at + 1);
}

std::uint32_t big_endian_32(std::string_view bytes, std::size_t at) {
  return (big_endian_16(bytes, at) << 16) | big_endian_16(bytes, at + 2);
}

std::uint32_t little_endian_16(std::string_view bytes, std::size_t at) {
  return byte_at(bytes, at) | (byte_at(bytes, at + 1) << 8);
}

std::uint32_t little_endian_32(std::string_view bytes, std::size_t at) {
  return little_endian_16(bytes, at) | (little_endian_16(bytes, at + 2) << 16);
}

// Start-of-frame markers carry the dimensions; C4 (DHT), C8 (JPG) and CC (DAC) share the range.
bool is_start_of_frame(std::uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM and the restart markers.
bool is_standalone(std::uint32_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// SOI, then segments walked by their lengths until a frame header with a non-zero size and
// 1, 3 or 4 components. Image data or the end marker before that is not a photo.
bool is_jpeg(std::string_view bytes) {
  if (bytes.size() < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) return false;
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (byte_at(bytes, at) != 0xFF) return false;
    while (at + 1 < bytes.size() && byte_at(bytes, at + 1) == 0xFF) ++at;  // fill bytes
    if (at + 1 >= bytes.size()) return false;
    const std::uint32_t marker = byte_at(bytes, at + 1);
    at += 2;
    if (is_standalone(marker)) continue;
    if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
    if (at + 2 > bytes.size()) return false;
    const std::size_t length = big_endian_16(bytes, at);
    if (length < 2 || at + length > bytes.size()) return false;
    if (is_start_of_frame(marker)) {
      if (length < 8) return false;
      const std::uint32_t height = big_endian_16(bytes, at + 3);
      const std::uint32_t width = big_endian_16(bytes, at + 5);
      const std::uint32_t components = byte_at(bytes, at + 7);
      return height > 0 && width > 0 && (components == 1 || components == 3 || components == 4) &&
             length == 8 + 3 * components;
    }
    at += length;
  }
  return false;
}

// The signature, then IHDR as the first chunk: 13 bytes, non-zero dimensions, a known bit depth
// and colour type.
bool is_png(std::string_view bytes) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;  // signature, length, type, data, CRC
  if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kSignature) return false;
  if (big_endian_32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return false;
  const std::uint32_t width = big_endian_32(bytes, 16);
  const std::uint32_t height = big_endian_32(bytes, 20);
  const std::uint32_t depth = byte_at(bytes, 24);
  const std::uint32_t colour = byte_at(bytes, 25);
  const bool known_depth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  const bool known_colour = colour == 0 || colour == 2 || colour == 3 || colour == 4 || colour == 6;
  return width > 0 && height > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF && known_depth &&
         known_colour;
}

// RIFF whose size is the file's, "WEBP", then a VP8, VP8L or VP8X chunk that fits and opens
// as its format says.
bool is_webp(std::string_view bytes) {
  if (bytes.size() < 30 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP") {
    return false;
  }
  if (std::size_t{little_endian_32(bytes, 4)} + 8 != bytes.size()) return false;
  const std::string_view chunk = bytes.substr(12, 4);
  const std::size_t chunk_size = little_endian_32(bytes, 16);
  if (20 + chunk_size > bytes.size()) return false;
  if (chunk == "VP8 ") {
    // A key frame's start code, then 14-bit width and height.
    return chunk_size >= 10 && bytes.substr(23, 3) == "\x9D\x01\x2A" &&
           (little_endian_16(bytes, 26) & 0x3FFF) > 0 && (little_endian_16(bytes, 28) & 0x3FFF) > 0;
  }
  if (chunk == "VP8L") return chunk_size >= 5 && byte_at(bytes, 20) == 0x2F;
  if (chunk == "VP8X") return chunk_size >= 10;
  return false;
}

}  // namespace

std::optional<std::string> image_content_type(std::string_view bytes) {
  if (is_jpeg(bytes)) return "image/jpeg";
  if (is_png(bytes)) return "image/png";
  if (is_webp(bytes)) return "image/webp";
  return std::nullopt;
}

}  // namespace zumbra::problems
