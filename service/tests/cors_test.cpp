/*
 * Tests CorsPolicy against a fixed list of allowed origins. allows decides on a request's origin
 * header, is_preflight spots an OPTIONS preflight and preflight_response answers it, while
 * decorate adds the allow-origin header to an ordinary answer.
 */
#include "http/cors.h"

#include <gtest/gtest.h>

namespace zumbra::http {
namespace {

// Header names are given lowercase, and the path is fixed because no check here depends on it.
HttpRequest request_from(const std::string& method, std::map<std::string, std::string> headers) {
  HttpRequest request;
  request.method = method;
  request.path = "/auth/login";
  request.headers = std::move(headers);
  return request;
}

// Returns the first header with exactly this name, or an empty string when none matches.
std::string header(const HttpResponse& response, const std::string& name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "";
}

const CorsPolicy kPolicy({"app://main", "http://127.0.0.1:1420"});

TEST(Cors, AllowsConfiguredOriginsAndClientsWithoutOrigin) {
  struct Case {
    std::map<std::string, std::string> headers;
    bool allowed;
  };
  // Matching is exact: another port, a longer host, the "null" origin or a different case are
  // refused, while no origin at all is allowed.
  const std::vector<Case> cases = {
      {{}, true},
      {{{"origin", "app://main"}}, true},
      {{{"origin", "http://127.0.0.1:1420"}}, true},
      {{{"origin", "http://127.0.0.1:1421"}}, false},
      {{{"origin", "app://main.evil"}}, false},
      {{{"origin", "null"}}, false},
      {{{"origin", "APP://MAIN"}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kPolicy.allows(request_from("GET", c.headers)), c.allowed);
  }
}

TEST(Cors, PreflightNamesMethodsHeadersAndExposedHeaders) {
  const auto request = request_from(
      "OPTIONS", {{"origin", "app://main"}, {"access-control-request-method", "POST"}});
  // A preflight needs OPTIONS plus both origin and access-control-request-method, as the two
  // refused requests below show.
  ASSERT_TRUE(kPolicy.is_preflight(request));
  const HttpResponse response = kPolicy.preflight_response(request);
  EXPECT_EQ(response.status, 204);
  EXPECT_EQ(header(response, "Access-Control-Allow-Origin"), "app://main");
  EXPECT_EQ(header(response, "Access-Control-Allow-Methods"), "GET, POST, PUT, PATCH, DELETE");
  EXPECT_EQ(header(response, "Access-Control-Allow-Headers"), "Authorization, Content-Type");
  EXPECT_EQ(header(response, "Access-Control-Expose-Headers"),
            "Retry-After, Retry-After-loginAccount");
  // Tells caches that the answer depends on the request's Origin.
  EXPECT_EQ(header(response, "Vary"), "Origin");

  EXPECT_FALSE(kPolicy.is_preflight(request_from("OPTIONS", {{"origin", "app://main"}})));
  EXPECT_FALSE(kPolicy.is_preflight(request_from("OPTIONS", {})));
}

TEST(Cors, DecoratesOnlyAllowedCrossOriginAnswers) {
  HttpResponse plain;
  // Without an origin no header is added at all.
  kPolicy.decorate(request_from("GET", {}), plain);
  EXPECT_TRUE(plain.headers.empty());

  HttpResponse cross;
  kPolicy.decorate(request_from("GET", {{"origin", "http://127.0.0.1:1420"}}), cross);
  EXPECT_EQ(header(cross, "Access-Control-Allow-Origin"), "http://127.0.0.1:1420");
}

}  // namespace
}  // namespace zumbra::http
