/*
 * Compresses a buffer in one call at maximum quality into an output sized to the encoder's
 * worst-case bound, then trims it to the encoded length.
 */
#include "assets/embed/brotli_encode.h"

#include <brotli/encode.h>

#include <cstdint>

namespace zumbra::assets::embed {

std::optional<std::string> brotli_compress(std::string_view data) {
  std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
  // The bound is 0 only when the input is too large to have one.
  if (out.empty() && !data.empty()) return std::nullopt;
  // When the bound is 0 for empty input, a small buffer is given so that the encoder has room to
  // write an empty stream.
  if (out.empty()) out.resize(16);
  std::size_t encoded_size = out.size();
  BROTLI_BOOL ok =
      BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                            data.size(), reinterpret_cast<const std::uint8_t*>(data.data()),
                            &encoded_size, reinterpret_cast<std::uint8_t*>(out.data()));
  if (!ok) return std::nullopt;
  // The encoder updated encoded_size to the number of bytes actually written.
  out.resize(encoded_size);
  return out;
}

}  // namespace zumbra::assets::embed
