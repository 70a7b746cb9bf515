#pragma once

#include <string_view>

namespace zumbra::http {

// What a text field may hold besides printable characters. NUL is never allowed: one engine
// cuts text at it and the other keeps it, so the same request would store different things.
enum class TextKind {
  kLine,       // names, addresses, e-mails, codes and ids: no control characters at all
               // (whitespace at either end is tolerated, callers trim it)
  kMultiLine,  // notes and free text: line breaks and tabs, nothing else below space
  kSecret,     // passwords: kept exactly as typed, only NUL is refused
};

bool allowed_text(std::string_view text, TextKind kind);

}  // namespace zumbra::http
