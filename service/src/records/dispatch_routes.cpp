/*
 * Registers every dispatch domain's routes on one router with the shared dependencies. The order
 * of the calls is the order in which the domains' routes are added.
 */
#include "records/dispatch_routes.h"

#include "courier_app/routes.h"
#include "couriers/routes.h"
#include "money/routes.h"
#include "orders/routes.h"
#include "problems/routes.h"
#include "routes/routes.h"
#include "shifts/routes.h"

namespace zumbra::records {

void register_dispatch_routes(http::Router& router, const DispatchDeps& deps) {
  // Literal paths such as /order/delivery-problems come before /order/{orderId}.
  problems::register_problem_routes(router, deps);
  // Moving a domain's registration changes which of its routes come before another domain's
  // routes, so literal paths must stay ahead of parameterised ones.
  shifts::register_shift_routes(router, deps);
  couriers::register_courier_routes(router, deps);
  couriers::register_adjustment_routes(router, deps);
  orders::register_group_routes(router, deps);
  orders::register_order_routes(router, deps);
  routes::register_route_routes(router, deps);
  money::register_money_routes(router, deps);
  courier_app::register_courier_app_routes(router, deps);
}

}  // namespace zumbra::records
