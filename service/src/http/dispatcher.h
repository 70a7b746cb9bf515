#pragma once

#include "http/cors.h"
#include "http/message.h"
#include "http/router.h"

namespace zumbra::http {

// Turns one request into one answer: origin check, preflight, routing, and
// the mapping of every failure to the `{message, code}` body.
class Dispatcher {
 public:
  Dispatcher(const Router& router, const CorsPolicy& cors) : router_(router), cors_(cors) {}

  HttpResponse handle(const HttpRequest& request) const;
  const CorsPolicy& cors() const { return cors_; }

 private:
  HttpResponse route(const HttpRequest& request) const;

  const Router& router_;
  const CorsPolicy& cors_;
};

}  // namespace zumbra::http
