#pragma once

#include <filesystem>

#include "auth/bearer.h"
#include "http/router.h"

namespace zumbra::app {

// GET /bench/baseline/{name}: the bytes of the file `name` of a folder read once at start, behind
// the same sign-in check as every read. It measures what the HTTP layer alone can serve, beside
// the real reads that build the same bytes from the database. Only registered when
// `bench-baseline-dir` is set.
void register_bench_baseline_route(http::Router& router, const auth::Authenticator& authenticator,
                                   const std::filesystem::path& folder);

}  // namespace zumbra::app
