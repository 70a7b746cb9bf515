#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::routes {

// Marks one order delivered now, by the given courier when known.
void mark_delivered(storage::Database& db, const std::string& order_id,
                    const std::optional<std::string>& motoboy_id, std::int64_t now_ms);

// A dispatched route whose every order is delivered or cancelled is concluded.
void finish_route_if_done(storage::Database& db, const std::string& route_id, std::int64_t now_ms);

}  // namespace zumbra::routes

namespace zumbra::routes {

// Sends an assigned route out: the route and its waiting orders become DISPATCHED.
void dispatch_route(storage::Database& db, const std::string& route_id, std::int64_t now_ms);

// The marketplace hears that its orders out on the route left (once per order).
void tell_marketplace_of_dispatch(storage::Database& db, const std::string& route_id,
                                  std::int64_t now_ms);

// 409 when one of the route's orders has a delivery problem still open.
// Orders taken off a route (edited or undone) while a delivery problem of theirs is open come
// back to the pending list as a second try: the problem ends as if the courier had returned,
// and its fee stays in the reconciliation, paid unless the store says otherwise.
void end_problems_of_orders_taken_off(storage::Database& db, const std::string& route_id,
                                      std::int64_t now_ms);

void require_no_open_problem(storage::Database& db, const std::string& route_id);

}  // namespace zumbra::routes
