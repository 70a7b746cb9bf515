#include "records/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace zumbra::records {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void append_escaped_ascii(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default: {
      constexpr std::string_view kHex = "0123456789abcdef";
      const std::array<char, 6> escape{'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      out.append(escape.data(), escape.size());
    }
  }
}

bool needs_escape(unsigned char byte) {
  return byte < 0x20 || byte == '"' || byte == '\\';
}

// A UTF-8 sequence starting at a byte of 0x80 or more (the well-formed sequences of the Unicode
// standard: no overlong forms, no surrogates, nothing past U+10FFFF).
struct Sequence {
  std::size_t length = 0;  // of the whole sequence when well formed
  // When not well formed: the bytes to drop before reading on. A bad lead byte is dropped; after
  // a good lead, the byte that broke the sequence is read again as the start of the next one.
  std::size_t drop = 0;
  bool truncated = false;  // the text ends inside the sequence
};

Sequence read_sequence(const unsigned char* at, std::size_t left) {
  const unsigned char lead = at[0];
  std::size_t length = 0;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    second_min = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    second_max = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    second_min = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    length = 4;
  } else if (lead == 0xF4) {
    length = 4;
    second_max = 0x8F;
  } else {
    return {0, 1, false};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= left) return {0, left, true};
    const unsigned char min = k == 1 ? second_min : 0x80;
    const unsigned char max = k == 1 ? second_max : 0xBF;
    if (at[k] < min || at[k] > max) return {0, k, false};
  }
  return {length, 0, false};
}

// Whether any of eight bytes is a control character, a quote, a backslash or not ASCII (a
// byte at or above 0x80): the classic zero-byte test, one word at a time.
bool word_needs_care(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighs;
  return ((below_space | has_zero(word ^ (kOnes * '"')) | has_zero(word ^ (kOnes * '\\')) |
           (word & kHighs)) != 0);
}

// How many bytes from the start are printable ASCII other than a quote or a backslash: text that
// goes out as it is. Keys and nearly every stored value are that through and through, and the
// big answers hold hundreds of kilobytes of them, so they are scanned eight bytes at a time.
std::size_t plain_length(const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    if (word_needs_care(word)) break;
  }
  while (i < size && bytes[i] >= 0x20 && bytes[i] < 0x80 && bytes[i] != '"' && bytes[i] != '\\') {
    ++i;
  }
  return i;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const std::size_t plain = plain_length(bytes, size);
  if (plain == size) {
    out += '"';
    out.append(text);
    out += '"';
    return;
  }
  out.reserve(out.size() + size + 2);
  out += '"';
  std::size_t kept_from = 0;  // the bytes from here on are copied as they are
  std::size_t i = plain;
  while (i < size) {
    const unsigned char byte = bytes[i];
    if (byte < 0x80) {
      if (needs_escape(byte)) {
        out.append(text.data() + kept_from, i - kept_from);
        append_escaped_ascii(out, byte);
        kept_from = i + 1;
      }
      ++i;
      continue;
    }
    const Sequence sequence = read_sequence(bytes + i, size - i);
    if (sequence.length > 0) {
      i += sequence.length;
      continue;
    }
    out.append(text.data() + kept_from, i - kept_from);
    out += kReplacement;
    i += sequence.drop;
    kept_from = i;
    if (sequence.truncated) break;
  }
  out.append(text.data() + kept_from, size - kept_from);
  out += '"';
}

void append_json_integer(std::string& out, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void append_json_number(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // nlohmann's own formatter (Grisu2, its exponent and ".0" rules), so a double reads exactly as
  // it did when the answers were built as trees.
  std::array<char, 64> digits{};
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), end);
}

void JsonWriter::before_value() {
  if (need_comma_) out_ += ',';
  need_comma_ = true;
}

void JsonWriter::open(char bracket) {
  before_value();
  out_ += bracket;
  need_comma_ = false;
}

void JsonWriter::close(char bracket) {
  out_ += bracket;
  need_comma_ = true;
}

void JsonWriter::key(std::string_view name) {
  before_value();
  append_json_string(out_, name);
  out_ += ':';
  need_comma_ = false;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  append_json_string(out_, text);
}

void JsonWriter::null() {
  before_value();
  out_ += "null";
}

void JsonWriter::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
}

void JsonWriter::integer(std::int64_t value) {
  before_value();
  append_json_integer(out_, value);
}

void JsonWriter::number(double value) {
  before_value();
  append_json_number(out_, value);
}

void JsonWriter::string_or_null(const std::optional<std::string>& text) {
  if (text) {
    string(*text);
  } else {
    null();
  }
}

void JsonWriter::integer_or_null(const std::optional<std::int64_t>& value) {
  if (value) {
    integer(*value);
  } else {
    null();
  }
}

void JsonWriter::number_or_null(const std::optional<double>& value) {
  if (value) {
    number(*value);
  } else {
    null();
  }
}

}  // namespace zumbra::records
