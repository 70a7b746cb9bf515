/*
 * Matches a method and path against registered patterns in which a {name} segment takes any
 * non-empty percent-decoded value. split_path rejects empty segments. match collects every route
 * of the same shape, keeps the most specific one for the method, and otherwise lists the other
 * methods so a 405 can name them. Parameters are decoded; literals are compared raw.
 */
#include "http/router.h"

#include <algorithm>
#include <stdexcept>

namespace zumbra::http {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool split_path(std::string_view path, std::vector<std::string_view>& out) {
  out.clear();
  // A path must start with "/"; "/" alone splits into no segments.
  if (path.empty() || path.front() != '/') return false;
  if (path == "/") return true;
  std::size_t start = 1;
  // The <= lets the last segment, which ends at path.size(), be taken: "/a/b" yields "a" then "b",
  // and start ends at 5. For "/a/", start reaches 3, where slash == start, so the path is refused.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash == start) return false;  // "//" or a trailing "/"
    out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return true;
}

bool percent_decode(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A '%' needs two characters after it, so "%4" or a trailing '%' fails.
    if (i + 2 >= text.size()) return false;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return false;
    const char decoded = static_cast<char>(high * 16 + low);
    // A decoded NUL or slash is refused, so "%2F" cannot put a segment boundary inside one
    // parameter.
    if (decoded == '\0' || decoded == '/') return false;
    out += decoded;
    i += 2;
  }
  return true;
}

void Router::add(std::string method, std::string_view pattern, Handler handler) {
  std::vector<std::string_view> parts;
  if (!split_path(pattern, parts)) throw std::invalid_argument("bad route pattern");
  Route route{std::move(method), {}, std::move(handler)};
  for (std::string_view part : parts) {
    // The size > 2 test makes "{}" a literal segment, not a nameless parameter.
    if (part.size() > 2 && part.front() == '{' && part.back() == '}') {
      route.segments.push_back({std::string(part.substr(1, part.size() - 2)), true});
    } else {
      route.segments.push_back({std::string(part), false});
    }
  }
  routes_.push_back(std::move(route));
}

Router::Match Router::match(std::string_view method, std::string_view path) const {
  Match result;
  std::vector<std::string_view> parts;
  if (!split_path(path, parts)) return result;

  // A literal segment beats a parameter at the same place, earlier places first, so
  // "/order/held" wins over "/order/{orderId}" whatever order the routes were added in.
  const auto more_specific = [](const std::vector<Segment>& a, const std::vector<Segment>& b) {
    // Only called on routes of equal length, both with parts.size() segments, so b[i] is in range.
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].is_param != b[i].is_param) return !a[i].is_param;
    }
    return false;
  };
  const Route* best = nullptr;
  PathParams best_params;
  for (const Route& route : routes_) {
    if (route.segments.size() != parts.size()) continue;
    PathParams params;
    bool same_shape = true;
    for (std::size_t i = 0; i < parts.size() && same_shape; ++i) {
      const Segment& segment = route.segments[i];
      if (segment.is_param) {
        std::string value;
        // A parameter that fails to decode or decodes to empty makes the whole route not match, so
        // such a path may end in a 404.
        same_shape = percent_decode(parts[i], value) && !value.empty();
        if (same_shape) params.emplace(segment.text, std::move(value));
      } else {
        same_shape = segment.text == parts[i];
      }
    }
    if (!same_shape) continue;
    if (route.method == method) {
      // Only a strictly more specific route replaces the best one, so among equals the route added
      // first wins.
      if (best == nullptr || more_specific(route.segments, best->segments)) {
        best = &route;
        best_params = std::move(params);
      }
      continue;
    }
    // Same-shape routes for other methods are listed once each; the list is dropped if a route for
    // this method is found.
    if (std::find(result.allowed_methods.begin(), result.allowed_methods.end(), route.method) ==
        result.allowed_methods.end()) {
      result.allowed_methods.push_back(route.method);
    }
  }
  if (best != nullptr) {
    result.kind = Match::Kind::kFound;
    // handler points into routes_, so the Router must outlive the Match.
    result.handler = &best->handler;
    result.params = std::move(best_params);
    result.allowed_methods.clear();
  } else if (!result.allowed_methods.empty()) {
    result.kind = Match::Kind::kMethodNotAllowed;
  }
  return result;
}

}  // namespace zumbra::http
