// The signature and key files themselves: the input is what the base64 text
// decodes to, so the fuzzer works on the lines and fields directly.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "updater/minisign.h"

namespace {

std::string base64_of(const std::uint8_t* data, std::size_t size) {
  std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating NUL
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zumbra::updater;
  if (sodium_init() < 0) std::abort();
  const std::string text = base64_of(data, size);
  const auto signature = parse_signature_text(text);
  if (const auto* parsed = std::get_if<Signature>(&signature)) {
    (void)signed_version(parsed->trusted_comment);
    // Verification reads every field of what was parsed.
    PublicKey zero{parsed->key_id, {}};
    const std::uint8_t byte = 0;
    (void)verify_signature(zero, *parsed, std::span(&byte, 1));
  }
  const auto key = parse_public_key_setting(text);
  if (const auto* parsed = std::get_if<PublicKey>(&key); parsed != nullptr) {
    if (const auto* held = std::get_if<Signature>(&signature)) {
      (void)verify_signature(*parsed, *held, std::span(data, size));
    }
  }
  return 0;
}
