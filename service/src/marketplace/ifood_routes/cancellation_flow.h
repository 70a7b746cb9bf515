#pragma once

#include <functional>
#include <string>

#include "auth/bearer.h"
#include "http/api_error.h"
#include "marketplace/ifood_routes/cancellation_body.h"
#include "marketplace/marketplace_parts.h"
#include "realtime/publisher.h"

namespace zumbra::marketplace {

// The order a cancellation request is about, once its checks passed.
struct CancellationTarget {
  std::string intake_id;    // marketplace_orders row
  std::string external_id;  // iFood's order id
};

// Asks iFood to cancel an order, so that a double click or a second instance cannot send twice:
// `checked_target` runs inside the transaction that records the request as being sent (a second
// open request for the order is refused 409 CANCELLATION_ALREADY_REQUESTED); iFood is asked
// outside it; its yes marks the orders as waiting for iFood's decision and announces `event`; any
// failure forgets the request and is answered as iFood's failure.
void request_cancellation(MarketplaceParts& parts, const auth::Caller& caller,
                          const CancellationAsk& ask,
                          const std::function<CancellationTarget()>& checked_target,
                          realtime::Event event);

http::ApiError order_cancelled_error();

}  // namespace zumbra::marketplace
