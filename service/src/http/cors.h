#pragma once

#include <string>
#include <vector>

#include "http/message.h"

namespace zumbra::http {

// Cross-origin access for the desktop page (app://main) and the browser UI.
// Only the configured origins get CORS headers; a browser request carrying
// any other Origin is refused outright.
class CorsPolicy {
 public:
  explicit CorsPolicy(std::vector<std::string> allowed_origins);

  // No Origin header (same-origin or non-browser clients) counts as allowed.
  bool allows(const HttpRequest& request) const;
  bool is_preflight(const HttpRequest& request) const;
  HttpResponse preflight_response(const HttpRequest& request) const;
  // Adds the headers an allowed cross-origin answer needs.
  void decorate(const HttpRequest& request, HttpResponse& response) const;

 private:
  std::vector<std::string> allowed_origins_;
};

}  // namespace zumbra::http
