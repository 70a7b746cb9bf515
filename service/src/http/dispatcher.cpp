/*
 * Runs every request through the same steps: a disallowed origin gets a 403 at once, a preflight
 * gets its CORS answer, and anything else is routed and then given CORS headers. Every answer,
 * errors included, then carries the request id and nosniff.
 */
#include "http/dispatcher.h"

#include "common/log.h"
#include "http/api_error.h"

namespace zumbra::http {

HttpResponse Dispatcher::handle(const HttpRequest& request) const {
  HttpResponse response;
  // The origin check comes before the preflight test, so a preflight from an unlisted origin also
  // gets the 403.
  if (!cors_.allows(request)) {
    response =
        error_response(ApiError(403, "ORIGIN_NOT_ALLOWED", "Origem da requisição não permitida."));
  } else if (cors_.is_preflight(request)) {
    response = cors_.preflight_response(request);
  } else {
    response = route(request);
    cors_.decorate(request, response);
  }
  response.set_header("X-Request-Id", request.request_id);
  // Every answer is exactly the type it says, photos above all: no sniffing it into HTML.
  response.set_header("X-Content-Type-Options", "nosniff");
  return response;
}

HttpResponse Dispatcher::route(const HttpRequest& request) const {
  try {
    const Router::Match match = router_.match(request.method, request.path);
    switch (match.kind) {
      case Router::Match::Kind::kNotFound:
        throw not_found_error();
      case Router::Match::Kind::kMethodNotAllowed: {
        std::string allow;
        for (const auto& method : match.allowed_methods) {
          // Methods are joined in the order the router found them, e.g. "GET, PUT".
          allow += (allow.empty() ? "" : ", ") + method;
        }
        throw method_not_allowed_error().with_header("Allow", allow);
      }
      case Router::Match::Kind::kFound:
        break;
    }
    // match.handler is set only for kFound, the one case that reaches this line.
    return (*match.handler)(RequestContext{request, match.params});
  } catch (const ApiError& error) {
    // ApiError derives from std::exception, so it must be caught first; in the other order every
    // deliberate failure would become a 500.
    return error_response(error);
  } catch (const std::exception& error) {
    // Details stay in the log; the caller only learns that it failed.
    log_event("error", "handler_failed",
              {{"id", request.request_id}, {"path", request.path}, {"what", error.what()}});
    return error_response(internal_error());
  }
}

}  // namespace zumbra::http
