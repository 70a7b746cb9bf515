/*
 * Checks the permissions granted to the main window. check_request must give exactly one
 * RequestVerdict for each combination of window label, origin, command and arguments.
 * source_allowed must admit the dev server only in a dev build. url_allowed must accept only the
 * listed schemes followed by a well-formed address. Each table is walked in a loop, and the row's
 * text is streamed into the failure message so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/permission_set.h"

namespace zumbra::bridge {
namespace {

// One row of the request table. what names the row in failure output, and args reaches
// check_request unchanged.
struct RequestCase {
  const char* what;
  const char* label;
  const char* origin;
  const char* command;
  nlohmann::json args;
  RequestVerdict expected;
};

TEST(BridgePermissions, ChecksWindowOriginCommandAndAddress) {
  // The shipped, non-dev permissions, so the dev server origin below must count as foreign.
  const PermissionSet shipped = main_window_permissions(/*dev_build=*/false);
  const nlohmann::json none = nlohmann::json::object();
  // The rows show these rules. Origins must match exactly, so a trailing slash, another host on
  // the app scheme, or "null" all fail. Command names are case-sensitive. Download and install are
  // granted only as the combined downloadAndInstall. A foreign source is reported before an
  // unknown command. openUrl with a missing or non-string url gets kUrlNotAllowed.
  const RequestCase cases[] = {
      {"version from the app", "main", "app://main", "appVersion", none, RequestVerdict::kAllowed},
      {"link from the app",
       "main",
       "app://main",
       "openUrl",
       {{"url", "https://ifood.com.br"}},
       RequestVerdict::kAllowed},
      {"update check", "main", "app://main", "checkUpdate", none, RequestVerdict::kAllowed},
      {"download and install in one step", "main", "app://main", "downloadAndInstall", none,
       RequestVerdict::kAllowed},
      {"update released", "main", "app://main", "releaseUpdate", none, RequestVerdict::kAllowed},
      {"restart", "main", "app://main", "restartApp", none, RequestVerdict::kAllowed},
      {"separate download", "main", "app://main", "download", none,
       RequestVerdict::kCommandNotGranted},
      {"separate install", "main", "app://main", "install", none,
       RequestVerdict::kCommandNotGranted},
      {"other window", "other", "app://main", "appVersion", none, RequestVerdict::kForeignSource},
      {"web page", "main", "https://evil.example", "appVersion", none,
       RequestVerdict::kForeignSource},
      {"other host on the app scheme", "main", "app://evil", "appVersion", none,
       RequestVerdict::kForeignSource},
      {"opaque origin", "main", "null", "appVersion", none, RequestVerdict::kForeignSource},
      {"dev server in a shipped build", "main", "http://localhost:1420", "appVersion", none,
       RequestVerdict::kForeignSource},
      {"origin with a trailing slash", "main", "app://main/", "appVersion", none,
       RequestVerdict::kForeignSource},
      {"command not granted", "main", "app://main", "createWindow", none,
       RequestVerdict::kCommandNotGranted},
      {"command name differs in case", "main", "app://main", "AppVersion", none,
       RequestVerdict::kCommandNotGranted},
      {"foreign source wins over an unknown command", "main", "https://evil.example",
       "createWindow", none, RequestVerdict::kForeignSource},
      {"file address",
       "main",
       "app://main",
       "openUrl",
       {{"url", "file:///etc/passwd"}},
       RequestVerdict::kUrlNotAllowed},
      {"script address",
       "main",
       "app://main",
       "openUrl",
       {{"url", "javascript:alert(1)"}},
       RequestVerdict::kUrlNotAllowed},
      {"address missing", "main", "app://main", "openUrl", none, RequestVerdict::kUrlNotAllowed},
      {"address not a text",
       "main",
       "app://main",
       "openUrl",
       {{"url", 42}},
       RequestVerdict::kUrlNotAllowed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_request(shipped, c.label, c.origin, c.command, c.args), c.expected) << c.what;
  }
}

TEST(BridgePermissions, DevBuildAlsoTrustsTheDevServer) {
  const PermissionSet dev = main_window_permissions(/*dev_build=*/true);
  EXPECT_TRUE(source_allowed(dev, "main", "http://localhost:1420"));
  EXPECT_TRUE(source_allowed(dev, "main", "app://main"));
  EXPECT_FALSE(source_allowed(dev, "main", "http://localhost:1421"));
  EXPECT_FALSE(source_allowed(dev, "main", "http://127.0.0.1:1420"));
}

TEST(BridgePermissions, UrlPatterns) {
  const PermissionSet permissions = main_window_permissions(false);
  // at throws std::out_of_range if openUrl has no URL scope, which fails the test instead of
  // checking an empty pattern list.
  const auto& patterns = permissions.url_scopes.at("openUrl").patterns;
  // The cases show that scheme letters may be in any case, but the scheme must be followed by a
  // real address. "https:" needs "//" and a host, and "mailto:" needs text after it. Leading
  // spaces, inner spaces, newlines, relative paths, an empty string and unlisted schemes such as
  // ftp, smb, file, data or javascript are refused.
  const std::pair<const char*, bool> cases[] = {
      {"https://www.ifood.com.br/", true},
      {"http://example.com", true},
      {"mailto:suporte@zumbra.app", true},
      {"tel:+5512999990000", true},
      {"whatsapp://send?phone=5512999990000", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"MailTo:a@b.c", true},
      {"WhatsApp://send?phone=55", true},
      {"javascript:alert(1)", false},
      {"JAVASCRIPT:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"ftp://example.com", false},
      {"smb://server/share", false},
      {"https:example.com", false},
      {"https://", false},
      {"mailto:", false},
      {"httpsx://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"", false},
      {":https://example.com", false},
      {"/relative/path", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(url_allowed(patterns, url), allowed) << url;
}

}  // namespace
}  // namespace zumbra::bridge
