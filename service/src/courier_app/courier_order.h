#pragma once

#include <string>

#include "auth/bearer.h"
#include "orders/order_state.h"
#include "storage/database.h"

namespace zumbra::courier_app {

// The caller must be a courier; everyone else is refused with 403.
auth::Caller require_courier(const auth::Authenticator& authenticator,
                             const http::HttpRequest& request);

// Whether the courier may still act on an order whose shift the store has closed. A route out at
// closing stays in the app, so its orders can still be delivered; anything else waits for the
// store.
enum class AfterClose { kAllowed, kRefused };

// An order on a dispatched route of this courier; anything else is unknown to him (404).
orders::OrderState require_my_order_out(storage::Database& db, const auth::Caller& courier,
                                        const std::string& order_id, AfterClose after_close);

}  // namespace zumbra::courier_app
