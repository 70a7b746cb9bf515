/*
 * Text rules for one-time codes and new passwords. It parses a typed code, groups a code for
 * display, turns four random bytes into an unbiased six-digit code, and checks password length and
 * e-mail shape.
 */
#include "auth/code_text.h"

#include <cstdint>
#include <cstdio>

namespace zumbra::auth {
namespace {

constexpr std::size_t kMinPasswordChars = 8;
constexpr std::size_t kMaxPasswordChars = 128;

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), giving one per character:
    // "ção" is 5 bytes but 3 characters.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::optional<std::string> parse_code_text(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  // Counted after skipping spaces, so "12 34 56" is accepted and "1234567" is not.
  if (digits.size() != static_cast<std::size_t>(kCodeDigits)) return std::nullopt;
  return digits;
}

std::string grouped_code(std::string_view digits) {
  // Three digits or fewer are returned unchanged.
  if (digits.size() <= 3) return std::string(digits);
  return std::string(digits.substr(0, 3)) + " " + std::string(digits.substr(3));
}

std::optional<std::string> code_from_random(const Bytes& four_bytes) {
  if (four_bytes.size() != 4) return std::nullopt;
  std::uint32_t value = 0;
  // Reads the bytes big-endian: 01 00 00 00 gives 16777216.
  for (const unsigned char byte : four_bytes) value = (value << 8) | byte;
  // The largest multiple of a million that fits: above it the draw is biased.
  constexpr std::uint32_t kLimit = 4294000000u;
  // 4294000000 is 4294 × 1000000, so every remainder 0..999999 occurs exactly 4294 times below it.
  // The 967296 higher values give nothing, and the caller must draw again.
  if (value >= kLimit) return std::nullopt;
  char buffer[8];
  // %06u keeps leading zeros: 4000123 gives "000123".
  std::snprintf(buffer, sizeof buffer, "%06u", static_cast<unsigned>(value % 1000000u));
  return std::string(buffer);
}

std::optional<std::string> new_password_problem(std::string_view password) {
  const std::size_t length = utf8_length(password);
  // Length is counted in characters, not bytes, so an 8-character password containing accents
  // passes.
  if (length < kMinPasswordChars) return "A nova senha deve ter no mínimo 8 caracteres.";
  if (length > kMaxPasswordChars) return "A nova senha deve ter no máximo 128 caracteres.";
  return std::nullopt;
}

bool plausible_email(std::string_view email) {
  if (email.size() < 3 || email.size() > 254) return false;
  const auto at = email.find('@');
  // Requires an @ that is neither first nor last and no whitespace; further @ signs are not
  // checked.
  return at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
         email.find_first_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace zumbra::auth
