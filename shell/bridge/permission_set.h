#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zumbra::bridge {

// An operation whose address argument must match one of the patterns.
struct UrlScope {
  std::string argument;               // name of the argument holding the address
  std::vector<std::string> patterns;  // "https://*", "mailto:*", ...
};

// What pages in one window may ask of the shell. Held as data so that new
// operations are granted by adding a name, not by new checks.
struct PermissionSet {
  std::string window_label;
  std::vector<std::string> origins;  // exact origins of the app's own content
  std::set<std::string, std::less<>> commands;
  std::map<std::string, UrlScope, std::less<>> url_scopes;  // by operation name
};

// The set granted to the window "main": the app's own origin, plus the
// development server's origin in development builds.
PermissionSet main_window_permissions(bool dev_build);

enum class RequestVerdict {
  kAllowed,
  kForeignSource,      // another window or origin: dropped without an answer
  kCommandNotGranted,  // answered with an error
  kUrlNotAllowed,      // answered with an error; nothing is opened
};

// True for the app's own content in the granted window.
bool source_allowed(const PermissionSet& permissions, std::string_view window_label,
                    std::string_view origin);

RequestVerdict check_request(const PermissionSet& permissions, std::string_view window_label,
                             std::string_view origin, std::string_view command,
                             const nlohmann::json& args);

// True when the address matches one of the patterns. A pattern is a prefix
// ending in "*"; the scheme is compared without regard to case, something must
// follow the prefix, and addresses with spaces or control characters never match.
bool url_allowed(const std::vector<std::string>& patterns, std::string_view url);

}  // namespace zumbra::bridge
