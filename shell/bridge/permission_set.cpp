/*
 * Holds the main window's permissions and the checks run on each page request. check_request tests
 * in a fixed order and returns the first failure: the source first, then the command name, then
 * the address argument of operations with a URL scope. url_allowed normalises only the case of the
 * scheme before comparing the address with prefix patterns.
 */
#include "bridge/permission_set.h"

#include <algorithm>
#include <cctype>

namespace zumbra::bridge {
namespace {

constexpr std::string_view kAppOrigin = "app://main";
constexpr std::string_view kDevServerOrigin = "http://localhost:1420";

// Follows the scheme grammar: a letter first, then letters, digits, '+', '-' or '.'. The cast to
// unsigned char keeps std::isalpha and std::isdigit defined for bytes above 127.
bool is_scheme_char(char c, bool first) {
  auto byte = static_cast<unsigned char>(c);
  if (std::isalpha(byte)) return true;
  return !first && (std::isdigit(byte) || c == '+' || c == '-' || c == '.');
}

// The address with its scheme in lower case; empty when it has no valid scheme.
std::string with_lowercase_scheme(std::string_view url) {
  // An address that starts with ':' or has no ':' has no scheme, and the empty result makes
  // url_allowed reject it.
  std::size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(url[i], i == 0)) return {};
  }
  std::string out(url);
  std::transform(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(colon), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool has_space_or_control(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    // Space, every control byte below it and DEL count here, while bytes above 127 pass.
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace

PermissionSet main_window_permissions(bool dev_build) {
  // openUrl is the only operation with a URL scope, so its "url" argument must match one of these
  // prefixes.
  PermissionSet permissions{
      .window_label = "main",
      .origins = {std::string(kAppOrigin)},
      .commands = {"appVersion",
                   "openUrl",
                   "eventSubscribe",
                   "eventUnsubscribe",
                   "windowMinimize",
                   "windowToggleMaximize",
                   "windowToggleMaximizeFromDrag",
                   "windowClose",
                   "windowIsMaximized",
                   "windowIsMinimized",
                   "windowOuterPosition",
                   "windowOuterSize",
                   "windowScaleFactor",
                   "windowSetPosition",
                   "listMonitors",
                   "windowStartResize",
                   "windowStartMove",
                   "printPage",
                   "checkUpdate",
                   "downloadAndInstall",
                   "releaseUpdate",
                   "restartApp"},
      .url_scopes = {{"openUrl",
                      {"url", {"mailto:*", "tel:*", "http://*", "https://*", "whatsapp:*"}}}},
  };
  if (dev_build) permissions.origins.emplace_back(kDevServerOrigin);
  return permissions;
}

bool source_allowed(const PermissionSet& permissions, std::string_view window_label,
                    std::string_view origin) {
  return window_label == permissions.window_label &&
         std::find(permissions.origins.begin(), permissions.origins.end(), origin) !=
             permissions.origins.end();
}

RequestVerdict check_request(const PermissionSet& permissions, std::string_view window_label,
                             std::string_view origin, std::string_view command,
                             const nlohmann::json& args) {
  if (!source_allowed(permissions, window_label, origin)) return RequestVerdict::kForeignSource;
  if (!permissions.commands.contains(command)) return RequestVerdict::kCommandNotGranted;
  auto scope = permissions.url_scopes.find(command);
  if (scope != permissions.url_scopes.end()) {
    // Non-object args, a missing argument and a non-string argument all give kUrlNotAllowed, the
    // same verdict as a rejected address.
    auto url = args.is_object() ? args.find(scope->second.argument) : args.end();
    if (url == args.end() || !url->is_string() ||
        !url_allowed(scope->second.patterns, url->get_ref<const std::string&>())) {
      return RequestVerdict::kUrlNotAllowed;
    }
  }
  return RequestVerdict::kAllowed;
}

bool url_allowed(const std::vector<std::string>& patterns, std::string_view url) {
  if (has_space_or_control(url)) return false;
  std::string normalized = with_lowercase_scheme(url);
  if (normalized.empty()) return false;
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    if (!pattern.ends_with('*')) return normalized == pattern;
    std::string_view prefix(pattern.data(), pattern.size() - 1);
    return normalized.size() > prefix.size() && normalized.starts_with(prefix);
  });
}

}  // namespace zumbra::bridge
