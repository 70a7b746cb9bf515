#pragma once

#include <cstdint>

#include "http/message.h"

namespace zumbra::http {

// The per-request line: method, path without query, status, time taken and
// request id. Bodies, headers and the query are left out on purpose.
void log_request(const HttpRequest& request, int status, double duration_ms);

}  // namespace zumbra::http
