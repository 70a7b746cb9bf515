#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::orders {

// Orders of the shift: manual entry, reads, and the single-order commands of the console.
void register_order_routes(http::Router& router, const records::DispatchDeps& deps);

// POST /order/group and DELETE /order/group/{groupId}.
void register_group_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::orders
