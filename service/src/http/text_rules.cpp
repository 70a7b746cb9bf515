/*
 * Checks text fields byte by byte against three levels of strictness. C0 controls, DEL and the
 * UTF-8 encoding of C1 controls are refused, except where the kind allows line breaks and tabs;
 * secrets refuse NUL alone. Other bytes, including non-ASCII ones, are not examined.
 */
#include "http/text_rules.h"

namespace zumbra::http {
namespace {

constexpr std::string_view kEdgeSpace = " \t\r\n";

bool is_c0_or_del(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// U+0080..U+009F, encoded as C2 80..C2 9F: the second block of control characters.
bool is_c1_at(std::string_view text, std::size_t i) {
  // A 0xC2 in the last position is not read as C1, because the following byte must exist.
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool line_allowed(std::string_view text) {
  const auto first = text.find_first_not_of(kEdgeSpace);
  // Empty or whitespace-only text passes.
  if (first == std::string_view::npos) return text.find('\0') == std::string_view::npos;
  // Only the edges are skipped: in " a\tb\n" the inner text is "a\tb", which then fails on its
  // tab.
  const std::string_view inner = text.substr(first, text.find_last_not_of(kEdgeSpace) - first + 1);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (is_c0_or_del(static_cast<unsigned char>(inner[i])) || is_c1_at(inner, i)) return false;
  }
  return true;
}

bool multi_line_allowed(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\t' || c == '\r') continue;
    if (is_c0_or_del(c) || is_c1_at(text, i)) return false;
  }
  return true;
}

}  // namespace

bool allowed_text(std::string_view text, TextKind kind) {
  switch (kind) {
    case TextKind::kLine:
      return line_allowed(text);
    case TextKind::kMultiLine:
      return multi_line_allowed(text);
    case TextKind::kSecret:
      return text.find('\0') == std::string_view::npos;
  }
  // Reached only for a value outside the enum, which is refused.
  return false;
}

}  // namespace zumbra::http
