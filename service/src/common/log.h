#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace zumbra {

// One JSON object per line on stderr. Callers pass only fields that are safe
// to keep: never passwords, tokens, keys, connection strings or phones.
void log_event(std::string_view level, std::string_view event, nlohmann::json fields = {});

}  // namespace zumbra
