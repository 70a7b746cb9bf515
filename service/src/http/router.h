#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "http/message.h"

namespace zumbra::http {

using PathParams = std::map<std::string, std::string, std::less<>>;

struct RequestContext {
  const HttpRequest& request;
  const PathParams& params;
};

using Handler = std::function<HttpResponse(const RequestContext&)>;

// Routes are method + pattern, where a `{name}` segment captures one
// non-empty path segment (percent-decoded), as in `/route/{routeId}/complete`.
class Router {
 public:
  void add(std::string method, std::string_view pattern, Handler handler);
  void get(std::string_view pattern, Handler handler) { add("GET", pattern, std::move(handler)); }
  void post(std::string_view pattern, Handler handler) { add("POST", pattern, std::move(handler)); }
  void put(std::string_view pattern, Handler handler) { add("PUT", pattern, std::move(handler)); }
  void patch(std::string_view pattern, Handler handler) {
    add("PATCH", pattern, std::move(handler));
  }
  void del(std::string_view pattern, Handler handler) {
    add("DELETE", pattern, std::move(handler));
  }

  struct Match {
    enum class Kind { kFound, kMethodNotAllowed, kNotFound } kind = Kind::kNotFound;
    const Handler* handler = nullptr;
    PathParams params;
    std::vector<std::string> allowed_methods;  // filled for kMethodNotAllowed
  };

  Match match(std::string_view method, std::string_view path) const;

 private:
  struct Segment {
    std::string text;
    bool is_param = false;
  };
  struct Route {
    std::string method;
    std::vector<Segment> segments;
    Handler handler;
  };

  std::vector<Route> routes_;
};

// Splits "/a/b" into {"a","b"}; the root "/" has no segments. Returns false
// for a path that does not start with "/" or has an empty inner segment.
bool split_path(std::string_view path, std::vector<std::string_view>& out);

// Decodes %XX escapes; false on a broken escape or an encoded NUL or slash.
bool percent_decode(std::string_view text, std::string& out);

}  // namespace zumbra::http
