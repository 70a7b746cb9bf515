#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zumbra::bridge {

// One request from the page: {"id": 7, "command": "openUrl", "args": {...}}.
struct BridgeRequest {
  std::uint64_t id = 0;
  std::string command;
  nlohmann::json args;  // always an object; absent or null args become {}
};

struct ParsedRequest {
  // The page's request number, when it could be read: a reply is possible.
  std::optional<std::uint64_t> id;
  // The whole request, when it is well formed.
  std::optional<BridgeRequest> request;
};

ParsedRequest parse_request(std::string_view json_text);

}  // namespace zumbra::bridge
