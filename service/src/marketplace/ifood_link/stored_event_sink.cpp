/*
 * Stores polled iFood events and applies them to orders. save opens one transaction and runs
 * save_one for each event. save_one resolves the merchant, records the event row (which drops
 * duplicates), finds the store's link, creates the order from the event's details when it is new,
 * turns the event into an effect, rejects state changes older than the newest applied one, applies
 * the effect and settles the row's outcome. Announcements gather per store in a Batch and go out
 * only after the transaction. Counts of unreadable passes outlive batches under the mutex.
 */
#include "marketplace/ifood_link/stored_event_sink.h"

#include <optional>
#include <set>
#include <stdexcept>

#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"
#include "marketplace/ifood_link/event_effects.h"
#include "marketplace/ifood_link/order_from_ifood.h"
#include "marketplace/intake_apply.h"
#include "marketplace/intake_record.h"
#include "marketplace/merchant_links.h"

namespace zumbra::marketplace::ifood_link {

// A Batch is made once per save call. now is read from the clock once and used for every event in
// the batch.
struct StoredEventSink::Batch {
  std::int64_t now = 0;
  std::map<std::string, intake_apply::Announcements> announcements;  // by store
  std::set<std::string> given_up;  // orders whose unreadable details are no longer waited for
};

namespace {

// The outcome's name is what the event row's outcome column holds.
enum class Outcome { kApplied, kStale, kIgnored, kUnlinked };

std::string outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::kApplied:
      return "APPLIED";
    case Outcome::kStale:
      return "STALE";
    case Outcome::kIgnored:
      return "IGNORED";
    case Outcome::kUnlinked:
      return "UNLINKED";
  }
  // Reached only for a value outside the enum.
  return "IGNORED";
}

// Records the event; false when it is already recorded (another instance saved it first).
bool record_event(storage::Database& db, const ifood::OrderEvent& event,
                  const std::string& merchant_id, std::int64_t now) {
  // A new row starts with no store and the outcome IGNORED, and settle_event fills both in later.
  // When the id already exists, nothing is inserted, execute returns zero and the result is false.
  // Null metadata is stored as SQL NULL, and any other metadata as its JSON text.
  return db.execute(
             "INSERT INTO ifood_events (event_id, merchant_id, external_order_id, store_id, code,"
             " full_code, created_at, received_at, outcome, metadata)"
             " VALUES (?, ?, ?, NULL, ?, ?, ?, ?, 'IGNORED', ?) ON CONFLICT (event_id) DO NOTHING",
             {event.id, merchant_id, event.order_id, event.code, event.full_code,
              storage::nullable(event.created_at_ms), now,
              event.metadata.is_null() ? storage::SqlParam(nullptr)
                                       : storage::SqlParam(event.metadata.dump())}) == 1;
}

void settle_event(storage::Database& db, const std::string& event_id,
                  const std::optional<std::string>& store_id, Outcome outcome) {
  db.execute("UPDATE ifood_events SET store_id = ?, outcome = ? WHERE event_id = ?",
             {store_id ? storage::SqlParam(*store_id) : nullptr, outcome_name(outcome), event_id});
}

std::optional<std::int64_t> newest_applied(storage::Database& db, const std::string& store_id,
                                           const std::string& external_id) {
  // Gives nullopt when the order row is missing or its last_event_at is NULL.
  const auto row = db.query_one(
      "SELECT last_event_at FROM marketplace_orders WHERE store_id = ? AND external_order_id = ?",
      {store_id, external_id});
  return row ? row->optional_integer(0) : std::nullopt;
}

void remember_applied(storage::Database& db, const std::string& store_id,
                      const std::string& external_id, std::optional<std::int64_t> created_at) {
  // An event without a creation time records nothing. The condition keeps last_event_at from
  // moving back to an older time.
  if (!created_at) return;
  db.execute(
      "UPDATE marketplace_orders SET last_event_at = ? WHERE store_id = ? AND external_order_id = ?"
      " AND (last_event_at IS NULL OR last_event_at < ?)",
      {*created_at, store_id, external_id, *created_at});
}

// Applies the effect; false when the order is not here or cannot take the change (a conflict
// the marketplace already settled its own way).
bool apply_effect(storage::Database& db, const EventOutcome& effect, const std::string& store_id,
                  const std::string& external_id, std::int64_t now,
                  intake_apply::Announcements& out) {
  // kNone counts as applied and kIgnore does not. An open dispute is not opened twice, but still
  // counts as applied. An ApiError is logged and gives false; any other exception leaves save_one.
  try {
    switch (effect.effect) {
      case EventEffect::kNone:
      case EventEffect::kIgnore:
        return effect.effect == EventEffect::kNone;
      case EventEffect::kConfirm:
        intake_apply::confirm(db, store_id, external_id, now, out);
        return true;
      case EventEffect::kReady:
        intake_apply::mark_ready_by_ifood(db, store_id, external_id, now, out);
        return true;
      case EventEffect::kDispatch:
        intake_apply::mark_dispatched_by_gestor(db, store_id, external_id, out);
        return true;
      case EventEffect::kConclude:
        intake_apply::conclude(db, store_id, external_id, now, out);
        return true;
      case EventEffect::kCancel:
        intake_apply::cancel(db, store_id, external_id, now, out);
        return true;
      case EventEffect::kCancellationDenied:
        intake_apply::cancellation_denied(db, store_id, external_id, now, out);
        return true;
      case EventEffect::kOpenDispute:
        if (!intake_apply::has_open_dispute(db, store_id, external_id)) {
          intake_apply::open_dispute(db, store_id, external_id, effect.expires_at, now, out);
        }
        return true;
      case EventEffect::kCloseDisputes:
        intake_apply::close_disputes_of_order(db, store_id, external_id, now, out);
        return true;
    }
  } catch (const http::ApiError& refused) {
    log_event("warn", "ifood_event_not_applied",
              {{"orderId", external_id},
               {"effect", effect_name(effect.effect)},
               {"code", refused.code()}});
  }
  return false;
}

}  // namespace

StoredEventSink::StoredEventSink(storage::Database& db, const stores::StoreRepository& stores,
                                 realtime::Publisher& publisher, Clock clock)
    : db_(db),
      stores_(stores),
      publisher_(publisher),
      clock_(clock ? std::move(clock) : Clock(now_epoch_ms)) {}

bool StoredEventSink::knows_event(const std::string& event_id) {
  return db_.query_one("SELECT 1 FROM ifood_events WHERE event_id = ?", {event_id}).has_value();
}

bool StoredEventSink::knows_order(const std::string& order_id) {
  return db_.query_one("SELECT 1 FROM marketplace_orders WHERE external_order_id = ?", {order_id})
      .has_value();
}

void StoredEventSink::save(const std::vector<ifood::ReceivedEvent>& events) {
  Batch batch;
  batch.now = clock_();
  // All events of the batch share this one transaction.
  db_.transaction([&] {
    for (const auto& received : events) save_one(received, batch);
  });
  {
    // Reached only when the batch did not throw. A rethrown unreadable order therefore keeps its
    // count, while every order in a saved batch, given-up ones included, starts again from zero.
    const std::lock_guard lock(mutex_);
    for (const auto& received : events) unreadable_passes_.erase(received.event.order_id);
  }
  // Announcing after the transaction means listeners see only committed changes.
  for (const auto& [store_id, announcements] : batch.announcements) {
    intake_apply::announce(announcements, db_, stores_, publisher_, store_id, batch.now);
  }
}

void StoredEventSink::save_one(const ifood::ReceivedEvent& received, Batch& batch) {
  const ifood::OrderEvent& event = received.event;
  std::string merchant_id = event.merchant_id;
  // When the event names no merchant, the merchant id is taken from the order details, if they
  // came with the event.
  if (merchant_id.empty() && received.order) {
    const auto& merchant = (*received.order)["merchant"];
    if (merchant.is_object() && merchant.contains("id") && merchant["id"].is_string()) {
      merchant_id = merchant["id"].get<std::string>();
    }
  }
  // An event that is already recorded, whether redelivered or saved by another instance, changes
  // nothing more.
  if (!record_event(db_, event, merchant_id, batch.now)) return;

  const auto link = merchant_id.empty() ? std::nullopt : active_link_of_merchant(db_, merchant_id);
  if (!link) {
    settle_event(db_, event.id, std::nullopt, Outcome::kUnlinked);
    return;
  }
  const std::string& store_id = link->store_id;
  // operator[] creates the store's entry here, so every linked store reached in the batch is
  // announced.
  auto& out = batch.announcements[store_id];

  // Later events of an order given up earlier in this batch are ignored without trying to read it
  // again.
  if (batch.given_up.contains(event.order_id)) {
    settle_event(db_, event.id, store_id, Outcome::kIgnored);
    return;
  }
  // An order is created only when its details came with the event and this store does not hold it
  // yet.
  if (received.order && !find_intake_by_external_id(db_, store_id, event.order_id)) {
    std::optional<MarketplaceOrder> order;
    try {
      order = order_from_ifood(*received.order, batch.now);
    } catch (const std::invalid_argument&) {
      const std::lock_guard lock(mutex_);
      // With kUnreadablePasses at 3, the first two passes rethrow and the whole save fails. The
      // third pass logs the order, gives it up and keeps the event as ignored.
      const int passes = ++unreadable_passes_[event.order_id];
      if (passes < kUnreadablePasses) throw;  // nothing is kept: the events come again
      log_event("error", "ifood_order_unreadable", {{"orderId", event.order_id}});
      batch.given_up.insert(event.order_id);
      settle_event(db_, event.id, store_id, Outcome::kIgnored);
      return;
    }
    const auto store = stores_.find(store_id);
    // When the link exists but the store does not, the event is kept as unlinked with no store.
    if (!store) {
      settle_event(db_, event.id, std::nullopt, Outcome::kUnlinked);
      return;
    }
    intake_apply::receive(db_, *store, *order, batch.now, out);
  }

  // Only state effects are checked against the newest applied time; other effects skip the check.
  const EventOutcome effect = event_effect(event.full_code, event.code, event.metadata);
  if (is_state_effect(effect.effect) &&
      !ifood::moves_order_forward(event, newest_applied(db_, store_id, event.order_id))) {
    settle_event(db_, event.id, store_id, Outcome::kStale);
    return;
  }
  const bool applied = apply_effect(db_, effect, store_id, event.order_id, batch.now, out);
  // Only state effects that were actually applied move the order's last_event_at forward.
  if (applied && is_state_effect(effect.effect)) {
    remember_applied(db_, store_id, event.order_id, event.created_at_ms);
  }
  settle_event(db_, event.id, store_id, applied ? Outcome::kApplied : Outcome::kIgnored);
}

}  // namespace zumbra::marketplace::ifood_link
