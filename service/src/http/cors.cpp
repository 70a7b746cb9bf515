/*
 * Decides which cross-origin browser requests the service accepts and adds CORS headers to answers
 * for allowed origins. An origin is allowed only when it equals a configured entry exactly, byte
 * for byte.
 */
#include "http/cors.h"

#include <algorithm>

namespace zumbra::http {

CorsPolicy::CorsPolicy(std::vector<std::string> allowed_origins)
    : allowed_origins_(std::move(allowed_origins)) {}

bool CorsPolicy::allows(const HttpRequest& request) const {
  const std::string* origin = request.header("origin");
  if (origin == nullptr) return true;
  return std::find(allowed_origins_.begin(), allowed_origins_.end(), *origin) !=
         allowed_origins_.end();
}

bool CorsPolicy::is_preflight(const HttpRequest& request) const {
  // A preflight needs both Origin and Access-Control-Request-Method, so a bare OPTIONS is routed
  // like any other request.
  return request.method == "OPTIONS" && request.header("origin") != nullptr &&
         request.header("access-control-request-method") != nullptr;
}

HttpResponse CorsPolicy::preflight_response(const HttpRequest& request) const {
  HttpResponse response;
  response.status = 204;
  // decorate adds the allow-origin headers only for an allowed origin; the dispatcher answers a
  // disallowed one before this point.
  decorate(request, response);
  response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE");
  response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
  // Browsers may cache this preflight answer for 600 seconds.
  response.set_header("Access-Control-Max-Age", "600");
  return response;
}

void CorsPolicy::decorate(const HttpRequest& request, HttpResponse& response) const {
  const std::string* origin = request.header("origin");
  if (origin == nullptr || !allows(request)) return;
  response.set_header("Access-Control-Allow-Origin", *origin);
  // Vary: Origin keeps shared caches from serving an answer made for one origin to another.
  response.set_header("Vary", "Origin");
  response.set_header("Access-Control-Expose-Headers", "Retry-After, Retry-After-loginAccount");
}

}  // namespace zumbra::http
