#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Thin wrappers over libsodium so the rest of the service never touches raw
// buffers or forgets sodium_init().
namespace zumbra::auth {

using Bytes = std::vector<unsigned char>;

Bytes random_bytes(std::size_t count);
std::string to_hex(const Bytes& bytes);

std::string base64url_encode(std::string_view data);
std::string base64url_encode(const Bytes& data);
// Unpadded base64url only; anything else gives nothing.
std::optional<std::string> base64url_decode(std::string_view text);

std::string sha256_hex(std::string_view data);
Bytes hmac_sha256(std::string_view key, std::string_view message);

// Compares in time independent of where the inputs differ.
bool constant_time_equals(std::string_view a, std::string_view b);

}  // namespace zumbra::auth
