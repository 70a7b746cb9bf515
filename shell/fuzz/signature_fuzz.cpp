// The manifest's signature text and the key setting as they arrive (base64),
// and the whole verification of a download. Input: key setting, NUL, signature
// text, NUL, downloaded bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <variant>

#include "updater/minisign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zumbra::updater;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)parse_signature_text(input);
  (void)parse_public_key_setting(input);
  (void)decode_base64(input);

  const auto first = input.find('\0');
  if (first == std::string_view::npos) return 0;
  const auto second = input.find('\0', first + 1);
  if (second == std::string_view::npos) return 0;
  const std::string_view key = input.substr(0, first);
  const std::string_view signature = input.substr(first + 1, second - first - 1);
  const auto downloaded = std::span(data, size).subspan(second + 1);
  // A download that passes carries a signature for the announced version (or
  // for none named).
  if (verify_release(key, signature, "0.2.46", downloaded).empty()) {
    const auto parsed = parse_signature_text(signature);
    const auto* held = std::get_if<Signature>(&parsed);
    if (held == nullptr || signed_version(held->trusted_comment).value_or("0.2.46") != "0.2.46") {
      std::abort();
    }
  }
  return 0;
}
