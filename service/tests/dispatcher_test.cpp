/*
 * Tests the HTTP dispatcher without a network. The fixture registers three routes on a Router: one
 * answers normally, one throws an ApiError that carries an extra header, and one throws a plain
 * exception. It wraps the Router in a Dispatcher with a CORS policy that allows a single origin.
 * Each test builds an HttpRequest through send with a fixed request id, then checks the status,
 * the JSON error body and the headers of the returned HttpResponse.
 */
#include "http/dispatcher.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http/api_error.h"
#include "http/json_body.h"

namespace zumbra::http {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() {
    router_.get("/ok", [](const RequestContext&) { return json_response(200, {{"fine", true}}); });
    router_.post("/refuse", [](const RequestContext&) -> HttpResponse {
      // The Retry-After header attached to the error is the one ErrorHeadersAndAllowAreKept
      // expects to find in the response.
      throw ApiError(409, "CONFLICT", "Conflito.").with_header("Retry-After", "5");
    });
    router_.get("/crash", [](const RequestContext&) -> HttpResponse {
      // InternalDetailsNeverReachTheCaller checks that no part of this message text appears in the
      // response body.
      throw std::runtime_error("secret internal detail");
    });
  }

  HttpResponse send(const std::string& method, const std::string& path,
                    std::map<std::string, std::string> headers = {}) {
    HttpRequest request;
    request.method = method;
    request.path = path;
    request.headers = std::move(headers);
    // A fixed id lets every test check that the response echoes it as X-Request-Id.
    request.request_id = "req-1";
    return dispatcher_.handle(request);
  }

  // Returns the value of the first header whose name matches exactly, case included; an absent
  // header yields an empty string, so absent and empty look the same.
  static std::string header(const HttpResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
      if (key == name) return value;
    }
    return "";
  }

  Router router_;
  CorsPolicy cors_{{"app://main"}};
  // Members are initialised in declaration order, so router_ and cors_ already exist when
  // dispatcher_ is built from them.
  Dispatcher dispatcher_{router_, cors_};
};

TEST_F(DispatcherTest, EveryFailureIsAJsonMessageWithACode) {
  struct Case {
    std::string method, path;
    int status;
    std::string code;
  };
  // The cases are an unknown path, a known path with the wrong method, a handler's ApiError and a
  // handler's plain exception; all four must share the same JSON error shape.
  const std::vector<Case> cases = {
      {"GET", "/nowhere", 404, "NOT_FOUND"},
      {"DELETE", "/ok", 405, "METHOD_NOT_ALLOWED"},
      {"POST", "/refuse", 409, "CONFLICT"},
      {"GET", "/crash", 500, "INTERNAL_ERROR"},
  };
  for (const Case& c : cases) {
    const HttpResponse response = send(c.method, c.path);
    EXPECT_EQ(response.status, c.status) << c.path;
    const auto body = nlohmann::json::parse(response.body);
    EXPECT_EQ(body.at("code"), c.code);
    EXPECT_TRUE(body.at("message").is_string());
    EXPECT_EQ(header(response, "Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(header(response, "X-Request-Id"), "req-1");
  }
}

TEST_F(DispatcherTest, InternalDetailsNeverReachTheCaller) {
  const HttpResponse response = send("GET", "/crash");
  EXPECT_EQ(response.body.find("secret"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(response.body).at("message"),
            "Erro interno no servidor. Tente novamente em instantes.");
}

TEST_F(DispatcherTest, ErrorHeadersAndAllowAreKept) {
  EXPECT_EQ(header(send("POST", "/refuse"), "Retry-After"), "5");
  // /ok has only a GET route, so a PUT gets 405 with Allow listing GET.
  EXPECT_EQ(header(send("PUT", "/ok"), "Allow"), "GET");
}

TEST_F(DispatcherTest, ForeignOriginsAreRefusedBeforeAnyHandlerRuns) {
  const HttpResponse refused = send("GET", "/ok", {{"origin", "https://evil.example"}});
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(nlohmann::json::parse(refused.body).at("code"), "ORIGIN_NOT_ALLOWED");
  // A refused origin gets no Access-Control-Allow-Origin header at all.
  EXPECT_EQ(header(refused, "Access-Control-Allow-Origin"), "");

  const HttpResponse allowed = send("GET", "/ok", {{"origin", "app://main"}});
  EXPECT_EQ(allowed.status, 200);
  EXPECT_EQ(header(allowed, "Access-Control-Allow-Origin"), "app://main");

  // No OPTIONS route is registered, yet a preflight from the allowed origin still gets 204.
  const HttpResponse preflight =
      send("OPTIONS", "/ok", {{"origin", "app://main"}, {"access-control-request-method", "GET"}});
  EXPECT_EQ(preflight.status, 204);
}

}  // namespace
}  // namespace zumbra::http
