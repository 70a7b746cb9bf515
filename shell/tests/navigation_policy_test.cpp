/*
 * Checks navigation_allowed against a trusted list holding one app origin. Only pages of that
 * exact origin, plus about:blank and about:srcdoc with origin "null", may load; web pages, files,
 * data URLs, another app origin and a local development server are refused.
 */
#include <gtest/gtest.h>

#include "platform/navigation_policy.h"

namespace zumbra::platform {
namespace {

TEST(NavigationPolicy, LoadsOnlyTheAppsOwnOriginsAndBlankDocuments) {
  const std::vector<std::string> trusted = {"app://main"};
  struct Case {
    const char* uri;
    const char* origin;
    bool allowed;
  };
  const Case cases[] = {
      {"app://main/", "app://main", true},
      {"app://main/login?sessao=expirada", "app://main", true},
      {"about:blank", "null", true},
      {"about:srcdoc", "null", true},
      {"https://www.ifood.com.br/", "https://www.ifood.com.br", false},
      {"file:///home/user/pedido.pdf", "file://", false},
      {"data:text/html,oi", "null", false},
      {"app://outro/", "app://outro", false},
      {"http://localhost:1420/", "http://localhost:1420", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(navigation_allowed(c.uri, c.origin, trusted), c.allowed) << c.uri;
}

}  // namespace
}  // namespace zumbra::platform
