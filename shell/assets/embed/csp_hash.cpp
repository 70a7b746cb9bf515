/*
 * Builds a CSP hash source for a script: a libsodium SHA-256 digest, encoded as standard padded
 * base64 and prefixed with "sha256-".
 */
#include "assets/embed/csp_hash.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace zumbra::assets::embed {

std::string csp_sha256(std::string_view script) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(script.data()),
                     script.size());
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  // The encoded length counts the terminating NUL, which is trimmed below; a 32-byte digest gives
  // 44 characters plus the NUL, 45 in all.
  std::string base64(sodium_base64_ENCODED_LEN(digest.size(), kVariant), '\0');
  sodium_bin2base64(base64.data(), base64.size(), digest.data(), digest.size(), kVariant);
  base64.resize(base64.find('\0'));
  return "sha256-" + base64;
}

}  // namespace zumbra::assets::embed
