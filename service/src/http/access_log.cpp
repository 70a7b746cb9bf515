/*
 * Writes one structured log event per finished request, at error level for any 5xx status and at
 * info level otherwise.
 */
#include "http/access_log.h"

#include <cmath>

#include "common/log.h"

namespace zumbra::http {

void log_request(const HttpRequest& request, int status, double duration_ms) {
  // The duration is rounded to two decimals: 12.3456 ms is logged as 12.35.
  log_event(status >= 500 ? "error" : "info", "request",
            {{"id", request.request_id},
             {"method", request.method},
             {"path", request.path},
             {"status", status},
             {"ms", std::round(duration_ms * 100.0) / 100.0},
             {"client", request.client_address}});
}

}  // namespace zumbra::http
