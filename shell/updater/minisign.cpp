/*
 * Decodes minisign public keys and signature files, each given as base64 of the whole text file,
 * and checks installer bytes against them with libsodium's Ed25519. verify_release runs the chain:
 * it parses the key setting and the signature text, then verifies the file signature and the
 * global signature over the trusted comment. Last, it compares the version named in the trusted
 * comment with the one the endpoint announced. Every failure comes back as user-facing text, and
 * an empty string means success.
 */
#include "updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace zumbra::updater {
namespace {

constexpr std::string_view kTrustedPrefix = "trusted comment: ";
// Two algorithm bytes, an 8-byte key id and a 64-byte Ed25519 signature: 74 bytes.
constexpr std::size_t kSignatureLineSize = 2 + 8 + 64;
// Two algorithm bytes, the 8-byte key id and a 32-byte Ed25519 public key: 42 bytes.
constexpr std::size_t kKeyLineSize = 2 + 8 + 32;

bool sodium_ready() {
  // The static local runs sodium_init once per process; later calls reuse the stored result.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Splits a file into lines, accepting "\n" and "\r\n".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A trailing newline ends the last line without adding an empty one, so "a\r\nb\n" gives "a"
    // and "b".
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view as_text(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string invalid_signature_text(std::string_view reason) {
  return "The minisign signature is invalid: " + std::string(reason) + ".";
}

}  // namespace

std::optional<Bytes> decode_base64(std::string_view text) {
  if (!sodium_ready()) return std::nullopt;
  // Three bytes per four characters plus slack, so 8 characters get a 9-byte buffer; the real
  // length is set from `written` below.
  Bytes out(text.size() / 4 * 3 + 3);
  std::size_t written = 0;
  const char* end = nullptr;
  // No ignore set is passed and `end` must reach the last character, so whitespace or trailing
  // characters fail the decode.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &written, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(written);
  return out;
}

std::variant<PublicKey, std::string> parse_public_key_setting(std::string_view setting) {
  const std::string invalid = "The configured minisign public key is not a valid base64 key file.";
  const auto file = decode_base64(setting);
  if (!file) return invalid;
  const auto lines = lines_of(as_text(*file));
  // The key file is decoded twice: first the setting itself, then its second line.
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:")) return invalid;
  const auto key_line = decode_base64(lines[1]);
  if (!key_line || key_line->size() != kKeyLineSize || (*key_line)[0] != 'E' ||
      (*key_line)[1] != 'd') {
    return invalid;
  }
  PublicKey key;
  // Bytes 2 to 9 hold the key id and bytes 10 to 41 the public key.
  std::copy_n(key_line->begin() + 2, 8, key.key_id.begin());
  std::copy_n(key_line->begin() + 10, 32, key.key.begin());
  return key;
}

std::variant<Signature, std::string> parse_signature_text(std::string_view text) {
  const auto file = decode_base64(text);
  if (!file) {
    return "The signature " + std::string(text) +
           " could not be decoded, please check if it is a valid base64 string. The signature "
           "must be the content of the release's minisign signature file, as a string.";
  }
  const auto lines = lines_of(as_text(*file));
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:")) {
    return invalid_signature_text("it does not have the four lines of a signature file");
  }
  const auto line = decode_base64(lines[1]);
  // "Ed" marks a signature over the file itself, "ED" one over its hash; anything else is refused.
  if (!line || line->size() != kSignatureLineSize || (*line)[0] != 'E' ||
      ((*line)[1] != 'd' && (*line)[1] != 'D')) {
    return invalid_signature_text("the signature line is not an Ed25519 signature");
  }
  if (!lines[2].starts_with(kTrustedPrefix)) {
    return invalid_signature_text("the trusted comment is missing");
  }
  // The fourth line signs the third; that check happens only in verify_signature.
  const auto global = decode_base64(lines[3]);
  if (!global || global->size() != 64) {
    return invalid_signature_text("the global signature is not 64 bytes");
  }
  Signature signature;
  signature.form = (*line)[1] == 'D' ? SignatureForm::kPrehashed : SignatureForm::kPlain;
  std::copy_n(line->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(line->begin() + 10, 64, signature.signature.begin());
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  std::copy_n(global->begin(), 64, signature.global_signature.begin());
  return signature;
}

std::string verify_signature(const PublicKey& key, const Signature& signature,
                             std::span<const std::uint8_t> data) {
  if (!sodium_ready()) return "The signature verification failed: libsodium did not start.";
  // Comparing ids first gives a specific message for a wrong key instead of a generic mismatch.
  if (key.key_id != signature.key_id) {
    return "The signature was created with a different key than the one provided.";
  }
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  const std::uint8_t* signed_bytes = data.data();
  std::size_t signed_size = data.size();
  if (signature.form == SignatureForm::kPrehashed) {
    // In the prehashed form the signed message is the 64-byte unkeyed BLAKE2b digest of the data,
    // not the data.
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    signed_bytes = digest.data();
    signed_size = digest.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes, signed_size,
                                  key.key.data()) != 0) {
    return "The signature verification failed: the file does not match its signature.";
  }
  // The trusted comment is only trusted once the global signature holds.
  Bytes global_message(signature.signature.begin(), signature.signature.end());
  // The global message is the 64 signature bytes followed by the trusted comment text.
  global_message.insert(global_message.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(),
                                  global_message.size(), key.key.data()) != 0) {
    return "The signature verification failed: the trusted comment does not match its signature.";
  }
  return {};
}

std::optional<std::string> signed_version(std::string_view trusted_comment) {
  constexpr std::string_view kField = "version:";
  // Fields are tab-separated and the first "version:" field wins, with spaces trimmed:
  // "timestamp:1\tversion: 1.2.0 " gives "1.2.0".
  while (true) {
    const auto tab = trusted_comment.find('\t');
    const std::string_view field = trusted_comment.substr(0, tab);
    if (field.starts_with(kField)) {
      std::string_view value = field.substr(kField.size());
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
      return std::string(value);
    }
    if (tab == std::string_view::npos) return std::nullopt;
    trusted_comment.remove_prefix(tab + 1);
  }
}

std::string verify_release(std::string_view public_key_setting, std::string_view signature_text,
                           std::string_view announced_version, std::span<const std::uint8_t> data) {
  const auto key = parse_public_key_setting(public_key_setting);
  if (const auto* error = std::get_if<std::string>(&key)) return *error;
  const auto signature = parse_signature_text(signature_text);
  if (const auto* error = std::get_if<std::string>(&signature)) return *error;
  const auto& parsed = std::get<Signature>(signature);
  // The version is read only after both signatures hold, so it comes from a verified trusted
  // comment.
  if (auto failure = verify_signature(std::get<PublicKey>(key), parsed, data); !failure.empty()) {
    return failure;
  }
  const auto version = signed_version(parsed.trusted_comment);
  // A trusted comment without a version field passes; only a differing version is refused.
  if (version && *version != announced_version) {
    return "The update was signed for version " + *version +
           " but the update endpoint announced version " + std::string(announced_version) +
           ". The endpoint response may have been tampered with to force installing a different "
           "release.";
  }
  return {};
}

}  // namespace zumbra::updater
