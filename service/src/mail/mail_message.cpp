/*
 * Builds a plain-text mail message ready to send as SMTP data. format_message first checks both
 * addresses with is_plain_address, and the date and message id with header_safe; any failure
 * returns nullopt rather than a partial message. It then writes a fixed header block, with the
 * subject as a base64 encoded word, followed by the body with CRLF line ends and leading dots
 * doubled.
 */
#include "mail/mail_message.h"

#include <algorithm>

namespace zumbra::mail {
namespace {

std::string base64(std::string_view data) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Each full group of three bytes becomes four characters. For example, "abc" gives n = 0x616263,
  // the 6-bit indices 24, 22, 9 and 35, and so "YWJj".
  for (; i + 2 < data.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(data[i]) << 16) |
                       (static_cast<unsigned char>(data[i + 1]) << 8) |
                       static_cast<unsigned char>(data[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One leftover byte gives two characters plus "==", and two give three plus "=". For example,
  // "ab" becomes "YWI=".
  if (i + 1 == data.size()) {
    const unsigned n = static_cast<unsigned char>(data[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == data.size()) {
    const unsigned n = (static_cast<unsigned char>(data[i]) << 16) |
                       (static_cast<unsigned char>(data[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// The body with CRLF line ends and a leading dot doubled on every line, so a
// lone "." can never end the SMTP data early.
std::string body_lines(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Every CR is dropped, so "a\r\nb" and "a\nb" both come out as "a\r\nb\r\n".
    if (c == '\r') continue;
    // ".x" becomes "..x", and a line holding only "." becomes "..".
    if (line_start && c == '.') out += '.';
    if (c == '\n') {
      out += "\r\n";
      line_start = true;
    } else {
      out += c;
      line_start = false;
    }
  }
  // The last line is always terminated; an empty body gives empty output.
  if (!line_start) out += "\r\n";
  return out;
}

bool header_safe(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

bool is_plain_address(std::string_view address) {
  if (address.empty() || address.size() > 254) return false;
  const auto at = address.find('@');
  // Needs exactly one '@' with something on both sides of it.
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  if (address.substr(at + 1).find('.') == std::string_view::npos) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The test u <= 0x20 covers space and every C0 control. Bytes of 0x80 and above pass.
    return u <= 0x20 || u == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' ||
           c == '(' || c == ')' || c == '\\' || c == '[' || c == ']' || c == ':';
  });
}

std::optional<std::string> format_message(const MailMessage& message, std::string_view from,
                                          std::string_view date, std::string_view message_id) {
  if (!is_plain_address(message.to) || !is_plain_address(from)) return std::nullopt;
  if (!header_safe(date) || !header_safe(message_id)) return std::nullopt;
  std::string out;
  // Addresses are written bare in angle brackets, with no display name.
  out += "From: <" + std::string(from) + ">\r\n";
  out += "To: <" + message.to + ">\r\n";
  // The subject appears only in encoded form, so any CR or LF in it cannot start a header.
  out += "Subject: =?UTF-8?B?" + base64(message.subject) + "?=\r\n";
  out += "Date: " + std::string(date) + "\r\n";
  out += "Message-ID: <" + std::string(message_id) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  // The body is raw UTF-8, so it is declared 8bit rather than encoded.
  out += "Content-Transfer-Encoding: 8bit\r\n";
  out += "\r\n";
  out += body_lines(message.text);
  return out;
}

}  // namespace zumbra::mail
