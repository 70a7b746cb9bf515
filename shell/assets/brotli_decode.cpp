/*
 * Decompresses a whole Brotli stream in memory: all input is handed over at once, and the output
 * is drained through a fixed 64 KiB buffer until the decoder reports an end or an error.
 */
#include "assets/brotli_decode.h"

#include <brotli/decode.h>

#include <array>
#include <cstdint>
#include <memory>

namespace zumbra::assets {

std::optional<std::string> brotli_decompress(std::string_view compressed) {
  // The unique_ptr destroys the decoder state on every return path, including the failure returns
  // inside the loop.
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) return std::nullopt;

  std::string out;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  auto* next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
  std::size_t available_in = compressed.size();
  for (;;) {
    std::uint8_t* next_out = chunk.data();
    std::size_t available_out = chunk.size();
    BrotliDecoderResult result = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in,
                                                               &available_out, &next_out, nullptr);
    // Each call's output is appended before its result is checked, because a call can both write
    // bytes and report the end of the stream.
    out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      // Bytes left over after the end of the stream count as corrupt input.
      return available_in == 0 ? std::optional<std::string>(std::move(out)) : std::nullopt;
    }
    // NEEDS_MORE_INPUT here means all input was consumed before the stream ended, so truncated
    // data fails as well.
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

}  // namespace zumbra::assets
