/*
 * Checks how the HTTP router maps a method and path to a handler. This covers percent-decoded path
 * parameters, method-not-allowed versus not-found with the list of accepted methods, and literal
 * segments preferred over parameters. It also checks the SQL helper that numbers '?' placeholders.
 * Each test handler only returns a distinct status number, so call runs the matched handler and
 * reads that number back to tell which route won.
 */
#include "http/router.h"

#include <gtest/gtest.h>

#include "storage/placeholders.h"

namespace zumbra::http {
namespace {

// The status is only a tag naming the route that matched; nothing else in the response is read.
Handler answering(int status) {
  return [status](const RequestContext&) {
    HttpResponse response;
    response.status = status;
    return response;
  };
}

// Dereferences the handler unconditionally, so callers pass only a kFound match; the request is
// empty and only the captured params reach the handler.
int call(const Router::Match& match) {
  HttpRequest request;
  return (*match.handler)(RequestContext{request, match.params}).status;
}

TEST(Router, MatchesMethodAndPathAndCapturesParameters) {
  Router router;
  router.get("/store/me", answering(1));
  router.post("/route/{routeId}/complete", answering(2));
  router.get("/route/{routeId}", answering(3));
  router.get("/", answering(4));

  struct Case {
    std::string method, path;
    Router::Match::Kind kind;
    int handler;
    std::string route_id;
  };
  using Kind = Router::Match::Kind;
  // Paths match exactly and case-sensitively, so a trailing slash, an empty segment, a missing
  // leading slash or an extra segment is not found. A known path with an unregistered method gives
  // kMethodNotAllowed. Parameters are percent-decoded, turning "a%20b" into "a b", while a
  // malformed escape or an encoded NUL makes the path not found.
  const std::vector<Case> cases = {
      {"GET", "/store/me", Kind::kFound, 1, ""},
      {"POST", "/route/r-1/complete", Kind::kFound, 2, "r-1"},
      {"GET", "/route/a%20b", Kind::kFound, 3, "a b"},
      {"GET", "/", Kind::kFound, 4, ""},
      {"DELETE", "/store/me", Kind::kMethodNotAllowed, 0, ""},
      {"GET", "/store/me/", Kind::kNotFound, 0, ""},
      {"GET", "/store//me", Kind::kNotFound, 0, ""},
      {"GET", "/store", Kind::kNotFound, 0, ""},
      {"GET", "/store/me/extra", Kind::kNotFound, 0, ""},
      {"GET", "store/me", Kind::kNotFound, 0, ""},
      {"GET", "/route/%zz", Kind::kNotFound, 0, ""},
      {"GET", "/route/%2F", Kind::kNotFound, 0, ""},  // an encoded slash never splits a segment
      {"GET", "/route/%00", Kind::kNotFound, 0, ""},
      {"GET", "/STORE/ME", Kind::kNotFound, 0, ""},
  };
  for (const Case& c : cases) {
    const auto match = router.match(c.method, c.path);
    EXPECT_EQ(match.kind, c.kind) << c.method << " " << c.path;
    // Handlers are called only when both the expected and the actual kind are kFound, so a wrong
    // kind is reported once and no absent handler is run.
    if (c.kind != Kind::kFound || match.kind != Kind::kFound) continue;
    EXPECT_EQ(call(match), c.handler) << c.path;
    if (!c.route_id.empty()) {
      EXPECT_EQ(match.params.at("routeId"), c.route_id);
    }
  }
}

TEST(Router, ListsTheMethodsAPathDoesAccept) {
  Router router;
  router.get("/order/{id}", answering(1));
  router.patch("/order/{id}", answering(2));
  router.del("/order/{id}", answering(3));
  const auto match = router.match("POST", "/order/9");
  EXPECT_EQ(match.kind, Router::Match::Kind::kMethodNotAllowed);
  // The expected list follows registration order; del registers DELETE.
  EXPECT_EQ(match.allowed_methods, (std::vector<std::string>{"GET", "PATCH", "DELETE"}));
}

// POST /order/held/7/dispatch also fits the two-parameter route, yet the route with the literal
// "held" segment must win.
TEST(Router, LiteralSegmentsWinOverParametersWhateverTheOrderOfRegistration) {
  Router router;
  router.get("/order/{orderId}", answering(1));
  router.get("/order/held", answering(2));
  router.post("/order/held/{id}/dispatch", answering(3));
  router.post("/order/{orderId}/{action}/dispatch", answering(4));
  router.get("/shift/{shiftId}", answering(5));
  router.get("/shift/current", answering(6));
  EXPECT_EQ(call(router.match("GET", "/order/held")), 2);
  EXPECT_EQ(call(router.match("GET", "/order/abc")), 1);
  EXPECT_EQ(call(router.match("POST", "/order/held/7/dispatch")), 3);
  EXPECT_EQ(call(router.match("POST", "/order/9/x/dispatch")), 4);
  EXPECT_EQ(call(router.match("GET", "/shift/current")), 6);
  EXPECT_EQ(call(router.match("GET", "/shift/abc")), 5);
  // A literal route of another method does not hide the parameter route of this one.
  router.del("/order/{orderId}", answering(7));
  // Literal preference applies only among routes of the requested method; otherwise the GET-only
  // /order/held would win and DELETE would get method not allowed.
  EXPECT_EQ(call(router.match("DELETE", "/order/held")), 7);
}

// '?' inside single- or double-quoted text is left alone, and a doubled '' stays inside its
// literal. The remaining marks are numbered $1, $2 and so on from left to right, and a query with
// none comes back unchanged.
TEST(Placeholders, NumberedForPostgresOutsideQuotesOnly) {
  using storage::to_numbered_placeholders;
  EXPECT_EQ(to_numbered_placeholders("SELECT a FROM t WHERE b = ? AND c = ?"),
            "SELECT a FROM t WHERE b = $1 AND c = $2");
  EXPECT_EQ(to_numbered_placeholders("SELECT '?', \"a?\" FROM t WHERE x = ?"),
            "SELECT '?', \"a?\" FROM t WHERE x = $1");
  EXPECT_EQ(to_numbered_placeholders("SELECT 'it''s ?' WHERE y = ?"),
            "SELECT 'it''s ?' WHERE y = $1");
  EXPECT_EQ(to_numbered_placeholders("SELECT 1"), "SELECT 1");
}

}  // namespace
}  // namespace zumbra::http
