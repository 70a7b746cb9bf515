#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::records {

// Appends `text` as a JSON string, byte for byte what the service's answers have always held
// (nlohmann's dump with the `replace` error handler, non-ASCII left as it is): quotes,
// backslashes and control characters escaped, U+2028/U+2029 and emoji left raw, and each
// invalid UTF-8 sequence from the database replaced by one U+FFFD.
void append_json_string(std::string& out, std::string_view text);

// Appends a number as the answers write it: integers in decimal, doubles in the shortest form
// that reads back the same (1.0, 1e-07, -0.0), NaN and infinities as null.
void append_json_integer(std::string& out, std::int64_t value);
void append_json_number(std::string& out, double value);

// Writes a JSON document straight into a string, with no tree in between, for answers of
// thousands of values. Commas are placed by the writer; the caller writes keys in the order the
// answer has them (the answers' objects list their keys sorted, as before).
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view name);

  void string(std::string_view text);
  void null();
  void boolean(bool value);
  void integer(std::int64_t value);
  void number(double value);

  void string_or_null(const std::optional<std::string>& text);
  void integer_or_null(const std::optional<std::int64_t>& value);
  void number_or_null(const std::optional<double>& value);

 private:
  void before_value();
  void open(char bracket);
  void close(char bracket);

  std::string& out_;
  bool need_comma_ = false;
};

}  // namespace zumbra::records
