#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zumbra::records {

// The decoded value of one query parameter ("+" reads as a blank); nothing when absent or broken.
std::optional<std::string> query_param(std::string_view query, std::string_view key);

}  // namespace zumbra::records
