#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::problems {

// The console's side of delivery problems and the photos of deliveries and problems.
void register_problem_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::problems
