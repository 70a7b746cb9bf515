#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::couriers {

// The store's couriers and the shift's schedule: roster, scheduling, daily rates, candidates.
void register_courier_routes(http::Router& router, const records::DispatchDeps& deps);

// Adjustments to what the store owes a courier for the shift.
void register_adjustment_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::couriers
