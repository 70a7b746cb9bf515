#pragma once

#include <cstdint>

#include "auth/bearer.h"
#include "http/router.h"
#include "storage/database.h"

namespace zumbra::feedback {

struct ReportLimits {
  int per_client_per_minute = 20;
  std::size_t max_body_bytes = 16 * 1024;
};

// POST /client-error (the UI's automatic reports; a token is optional) and
// POST /error-report (a signed-in user's report). Both are stored; the log
// gets only their kind and size, never their text.
void register_report_routes(http::Router& router, const auth::Authenticator& authenticator,
                            storage::Database& db, ReportLimits limits);

}  // namespace zumbra::feedback
