#pragma once

#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::courier_app {

// What a courier's app asks of the service, for MOTOBOY accounts only: his routes, sending
// his route out, deliveries with photo and code, failed deliveries and coming back.
void register_courier_app_routes(http::Router& router, const records::DispatchDeps& deps);

}  // namespace zumbra::courier_app
