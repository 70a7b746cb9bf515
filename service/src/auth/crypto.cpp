/*
 * Wraps libsodium for randomness, hex and unpadded base64url coding, SHA-256, HMAC-SHA-256 and
 * constant-time comparison. Functions that initialise the library call ensure_sodium first, which
 * runs sodium_init once per process and throws when that failed.
 */
#include "auth/crypto.h"

#include <sodium.h>

#include <stdexcept>

namespace zumbra::auth {
namespace {

void ensure_sodium() {
  // The static local is initialised once, on the first call, and thread-safely; a failed init is
  // remembered, so every later call throws too.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

const unsigned char* as_bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

Bytes random_bytes(std::size_t count) {
  ensure_sodium();
  Bytes out(count);
  randombytes_buf(out.data(), out.size());
  return out;
}

std::string to_hex(const Bytes& bytes) {
  // sodium_bin2hex writes a terminating NUL, so the buffer has one extra byte that pop_back
  // removes: 2 bytes give a 5-byte buffer and a 4-character result.
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes.data(), bytes.size());
  out.pop_back();
  return out;
}

std::string base64url_encode(std::string_view data) {
  ensure_sodium();
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // ENCODED_LEN includes the NUL terminator, which is dropped after encoding.
  std::string out(sodium_base64_ENCODED_LEN(data.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), as_bytes(data), data.size(), variant);
  out.resize(out.size() - 1);  // drop the terminating NUL
  return out;
}

std::string base64url_encode(const Bytes& data) {
  return base64url_encode(
      std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::optional<std::string> base64url_decode(std::string_view text) {
  ensure_sodium();
  // Leaves room for the decoded bytes with slack, since every 4 characters decode to at most 3
  // bytes.
  std::string out(text.size() * 3 / 4 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::string sha256_hex(std::string_view data) {
  ensure_sodium();
  Bytes digest(crypto_hash_sha256_BYTES);
  crypto_hash_sha256(digest.data(), as_bytes(data), data.size());
  return to_hex(digest);
}

Bytes hmac_sha256(std::string_view key, std::string_view message) {
  ensure_sodium();
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, as_bytes(key), key.size());
  crypto_auth_hmacsha256_update(&state, as_bytes(message), message.size());
  Bytes mac(crypto_auth_hmacsha256_BYTES);
  crypto_auth_hmacsha256_final(&state, mac.data());
  // The HMAC state holds key material, so it is wiped before returning.
  sodium_memzero(&state, sizeof state);
  return mac;
}

bool constant_time_equals(std::string_view a, std::string_view b) {
  // Lengths are compared openly and only the contents in constant time; two empty inputs are equal
  // without calling sodium_memcmp.
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zumbra::auth
