#include "marketplace/ifood_routes/cancellation_flow.h"

#include "common/clock.h"
#include "common/log.h"
#include "marketplace/cancellation_requests.h"
#include "marketplace/link_failure.h"
#include "records/request_fields.h"
#include "storage/rows.h"

namespace zumbra::marketplace {
namespace {

// Best effort: the failure being answered matters more, and a request left SENDING is swept
// after a few minutes.
void forget_request(storage::Database& db, const std::string& request_id) {
  try {
    drop_unsent_cancellation_request(db, request_id);
  } catch (const storage::StorageError& error) {
    log_event("warn", "cancellation_request_not_forgotten",
              {{"request", request_id}, {"what", error.what()}});
  }
}

}  // namespace

http::ApiError order_cancelled_error() {
  return records::conflict("ORDER_CANCELLED", "Este pedido já foi cancelado.");
}

void request_cancellation(MarketplaceParts& parts, const auth::Caller& caller,
                          const CancellationAsk& ask,
                          const std::function<CancellationTarget()>& checked_target,
                          realtime::Event event) {
  storage::Database& db = parts.deps.db;
  CancellationTarget target;
  const std::string request_id = db.transaction([&] {
    target = checked_target();
    const auto opened = open_cancellation_request(
        db, {caller.store_id, target.intake_id, ask.code, ask.note, caller.user_id},
        now_epoch_ms());
    if (!opened) throw cancellation_already_requested();
    return *opened;
  });

  try {
    through_link([&] {
      parts.link.request_cancellation(caller.store_id, target.external_id, ask.code,
                                      ask.note.value_or(""));
    });
  } catch (...) {
    // Not asked, or not known to be: nothing waits for iFood, the operator may ask again.
    forget_request(db, request_id);
    throw;
  }
  // False when iFood's decision came first and settled it: nothing left to show.
  if (cancellation_request_sent(db, request_id, now_epoch_ms())) {
    parts.deps.publisher.publish(caller.store_id, event);
  }
}

}  // namespace zumbra::marketplace
