/*
 * Parses text read from /proc: a stat line into pid, state and parent, the exe link text into a
 * path, and a command line into whether it runs a WebKit helper.
 */
#include "platform/linux/proc_entries.h"

#include <charconv>

namespace zumbra::platform::linux_proc {
namespace {

// Accepts only text that is entirely a decimal int: empty text, trailing characters such as "12x",
// or overflow all give nullopt.
std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ProcessStat> parse_process_stat(std::string_view line) {
  // For "12 (a) b) S 1", open is 2 and close is the ") " before "S", so rest is "S 1": state 'S',
  // parent 1.
  const auto open = line.find(" (");
  // The name ends at the last ")": it may contain ") " itself.
  const auto close = line.rfind(") ");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  const auto pid = number(line.substr(0, open));
  std::string_view rest = line.substr(close + 2);
  // rest must hold at least a state character, a space and one more character.
  if (rest.size() < 3 || rest[1] != ' ') return std::nullopt;
  const char state = rest[0];
  rest.remove_prefix(2);
  // With no further space, find gives npos and substr takes the rest, so a final parent field
  // still parses.
  const auto parent = number(rest.substr(0, rest.find(' ')));
  if (!pid || !parent) return std::nullopt;
  return ProcessStat{*pid, state, *parent};
}

std::string executable_from_link(std::string_view link) {
  constexpr std::string_view kDeleted = " (deleted)";
  // Only one " (deleted)" suffix is removed.
  if (link.ends_with(kDeleted)) link.remove_suffix(kDeleted.size());
  return std::string(link);
}

bool runs_web_engine_helper(const std::vector<std::string>& command_line) {
  for (const auto& argument : command_line) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole argument is used.
    const std::string_view name = std::string_view(argument).substr(argument.rfind('/') + 1);
    // "WebKit" plus "Process" is 13 characters, so something must lie between them, as in
    // "WebKitWebProcess".
    if (name.starts_with("WebKit") && name.ends_with("Process") && name.size() > 13) return true;
  }
  return false;
}

}  // namespace zumbra::platform::linux_proc
