#include "auth/email_mask.h"

namespace zumbra::auth {
namespace {

// Byte length of the first `count` UTF-8 characters of text.
std::size_t prefix_bytes(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return i;
      ++seen;
    }
  }
  return text.size();
}

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::string masked_email(std::string_view email) {
  const auto at = email.rfind('@');
  const std::string_view name = at == std::string_view::npos ? email : email.substr(0, at);
  const std::string_view domain = at == std::string_view::npos ? "" : email.substr(at);
  // Short names show one character only, so most of the name stays hidden.
  const std::size_t shown = utf8_length(name) > 3 ? 2 : 1;
  return std::string(name.substr(0, prefix_bytes(name, shown))) + "***" + std::string(domain);
}

}  // namespace zumbra::auth
