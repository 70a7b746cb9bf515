#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::shifts {

// Opening, reading, listing and closing shifts.
void register_shift_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::shifts
