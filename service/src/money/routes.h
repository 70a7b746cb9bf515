#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::money {

// The reconciliation: fees set, waived or reset, collections received, cancellation fee
// decisions, and the lists of what is still missing.
void register_money_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::money
