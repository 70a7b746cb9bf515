#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::routes {

// Route building, dispatch, editing, undoing and concluding, and the shift's route reads.
void register_route_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::routes
