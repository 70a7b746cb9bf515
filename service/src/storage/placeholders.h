#pragma once

#include <string>
#include <string_view>

namespace zumbra::storage {

// Turns the portable `?` placeholders into PostgreSQL's `$1, $2, ...`,
// leaving quoted literals and identifiers untouched.
std::string to_numbered_placeholders(std::string_view sql);

}  // namespace zumbra::storage
