#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::mail {

struct MailMessage {
  std::string to;
  std::string subject;
  std::string text;  // plain UTF-8 body
};

// An address fit for an envelope and a header line: one "@", no spaces,
// no control characters, nothing that could end a header.
bool is_plain_address(std::string_view address);

// The whole message in Internet Message Format, CRLF line ends, with a
// UTF-8 subject encoded as RFC 2047 base64. Nothing if either address is
// not plain, so outside input can never add a header.
std::optional<std::string> format_message(const MailMessage& message, std::string_view from,
                                          std::string_view date, std::string_view message_id);

}  // namespace zumbra::mail
