/*
 * Rewrites each ? outside quotes as $n in order of appearance, so "a = ? AND b = '?'" becomes "a =
 * $1 AND b = '?'".
 */
#include "storage/placeholders.h"

namespace zumbra::storage {

std::string to_numbered_placeholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  // Numbering starts at 1, which is PostgreSQL's first parameter.
  int next = 1;
  char quote = 0;
  for (char c : sql) {
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote reopens on the next char
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '?') {
      out += '$';
      out += std::to_string(next++);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zumbra::storage
