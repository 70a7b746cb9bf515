#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zumbra::updater {

using Bytes = std::vector<std::uint8_t>;
using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureForm { kPlain, kPrehashed };  // "Ed" and "ED"

struct Signature {
  SignatureForm form = SignatureForm::kPlain;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

// Standard base64 with padding; nothing for anything else.
std::optional<Bytes> decode_base64(std::string_view text);

// The updater key setting: base64 of the two-line public key file.
std::variant<PublicKey, std::string> parse_public_key_setting(std::string_view setting);

// A manifest's `signature` text: base64 of the four-line signature file.
std::variant<Signature, std::string> parse_signature_text(std::string_view text);

// Empty on success, else the reason. Both the file signature and the global
// signature over the trusted comment must hold.
std::string verify_signature(const PublicKey& key, const Signature& signature,
                             std::span<const std::uint8_t> data);

// The `version:` field of a tab-separated trusted comment, if any.
std::optional<std::string> signed_version(std::string_view trusted_comment);

// Decodes key and signature, verifies, then checks the signed version against
// the announced one. Empty on success, else the error text.
std::string verify_release(std::string_view public_key_setting, std::string_view signature_text,
                           std::string_view announced_version, std::span<const std::uint8_t> data);

}  // namespace zumbra::updater
