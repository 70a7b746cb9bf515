#pragma once

#include <string>

namespace zumbra::platform {

struct SchemeRequest {
  std::string host;    // "main" for app://main/...
  std::string target;  // path with query, still percent-encoded: "/login?sessao=expirada"
};

struct SchemeResponse {
  int status = 200;
  std::string content_type;
  std::string body;
};

// Answers the requests of a private URL scheme (the app's own origin).
class SchemeHandler {
 public:
  virtual ~SchemeHandler() = default;
  virtual SchemeResponse handle(const SchemeRequest& request) = 0;
};

}  // namespace zumbra::platform
