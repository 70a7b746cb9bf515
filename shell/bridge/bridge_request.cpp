/*
 * Turns a page's JSON message into a request in stages, and stores the id as soon as it is valid,
 * so a caller can still answer a request whose command or args are malformed. Parse errors and bad
 * fields leave fields empty instead of throwing.
 */
#include "bridge/bridge_request.h"

namespace zumbra::bridge {
namespace {

// Ids travel back into the page as JavaScript numbers: keep them exact there.
constexpr std::uint64_t kMaxSafeInteger = (std::uint64_t{1} << 53) - 1;

}  // namespace

ParsedRequest parse_request(std::string_view json_text) {
  ParsedRequest parsed;
  nlohmann::json message = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) return parsed;

  auto id = message.find("id");
  if (id == message.end() || !id->is_number_unsigned()) return parsed;
  auto id_value = id->get<std::uint64_t>();
  if (id_value > kMaxSafeInteger) return parsed;
  parsed.id = id_value;

  auto command = message.find("command");
  if (command == message.end() || !command->is_string()) return parsed;
  auto args = message.find("args");
  nlohmann::json args_value = nlohmann::json::object();
  // A missing or null "args" stays {}, while any other non-object value leaves request empty with
  // id already set.
  if (args != message.end() && !args->is_null()) {
    if (!args->is_object()) return parsed;
    args_value = *args;
  }
  parsed.request = BridgeRequest{id_value, command->get<std::string>(), std::move(args_value)};
  return parsed;
}

}  // namespace zumbra::bridge
