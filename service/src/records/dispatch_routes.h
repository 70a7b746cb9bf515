#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::records {

// Every dispatch domain: shifts, couriers on the shift, orders, groups, routes and money.
void register_dispatch_routes(http::Router& router, const DispatchDeps& deps);

}  // namespace zumbra::records
