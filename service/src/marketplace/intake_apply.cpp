/*
 * Applies what the marketplace sends to the stored intake records, their shift orders, disputes
 * and cancellation requests, inside the caller's transaction. Most entry points find the record by
 * store and external id, raising a 404 if it is absent. Each then checks the record's state,
 * raising a 409 where the change cannot apply, and writes its updates. Events go into
 * Announcements, and announce publishes them once the caller has committed. Many updates are
 * guarded by IS NULL or state conditions, so an event sent twice changes nothing the second time
 * and usually announces nothing.
 */
#include "marketplace/intake_apply.h"

#include <algorithm>

#include "common/ids.h"
#include "http/api_error.h"
#include "marketplace/intake_record.h"
#include "marketplace/release.h"
#include "marketplace/shift_entry.h"
#include "orders/order_state.h"
#include "records/request_fields.h"
#include "routes/route_progress.h"
#include "shifts/shift_repository.h"

namespace zumbra::marketplace::intake_apply {
namespace {

using realtime::Event;
using records::conflict;

// Unlike require_intake, which looks records up by our own id, this looks them up by the
// marketplace's id and uses a different 404 code.
IntakeRecord require_external(storage::Database& db, const std::string& store_id,
                              const std::string& external_id) {
  auto record = find_intake_by_external_id(db, store_id, external_id);
  if (!record) {
    throw http::ApiError(404, "IFOOD_ORDER_NOT_FOUND", "Pedido do iFood não encontrado.");
  }
  return *record;
}

// The row starts as HELD when a held reason is given and as IN_SHIFT otherwise. Its
// state_changed_at equals the arrival time. The 32 columns and 32 placeholders must stay paired in
// order. Booleans are stored as the integers 0 or 1.
void insert_record(storage::Database& db, const std::string& id, const std::string& store_id,
                   const MarketplaceOrder& o, const std::optional<std::int64_t>& release_at,
                   const std::optional<HeldReason>& held, std::int64_t received_at) {
  db.execute(
      "INSERT INTO marketplace_orders (id, store_id, external_order_id, merchant_id, merchant_name,"
      " display_id, fulfillment, street_name, street_number, complement, neighborhood,"
      " postal_code, reference, latitude, longitude, customer_name, customer_phone,"
      " amount_to_collect_cents, payment_method, change_for_cents, has_drink, delivery_code,"
      " is_test, created_at, received_at, delivery_due_at, scheduled_delivery_at, release_at,"
      " ifood_confirmed_at, held_reason, state, state_changed_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
      " ?, ?, ?, ?, ?)",
      {id,
       store_id,
       o.external_id,
       storage::nullable(o.merchant_id),
       storage::nullable(o.merchant_name),
       storage::nullable(o.display_id),
       o.fulfillment,
       o.street_name,
       o.street_number,
       storage::nullable(o.complement),
       o.neighborhood,
       storage::nullable(o.postal_code),
       storage::nullable(o.reference),
       storage::nullable(o.latitude),
       storage::nullable(o.longitude),
       storage::nullable(o.customer_name),
       storage::nullable(o.customer_phone),
       storage::nullable(o.amount_to_collect_cents),
       storage::nullable(o.payment_method),
       storage::nullable(o.change_for_cents),
       std::int64_t{o.has_drink},
       storage::nullable(o.delivery_code),
       std::int64_t{o.is_test},
       o.created_at,
       received_at,
       storage::nullable(o.delivery_due_at),
       storage::nullable(o.scheduled_delivery_at),
       storage::nullable(release_at),
       storage::nullable(o.confirmed_at),
       held ? storage::SqlParam(std::string(reason_name(*held))) : nullptr,
       std::string(intake_state_name(held ? IntakeState::kHeld : IntakeState::kInShift)),
       received_at});
}

// Lists keep the order in which orders arrived: two in the same millisecond still get distinct,
// increasing arrival times.
std::int64_t arrival_time(storage::Database& db, const std::string& store_id, std::int64_t now_ms) {
  // Traced examples: last 900 and now 1000 give 1000; last 1000 and now 1000 give 1001; last 1005
  // and now 1003 give 1006. With no rows, MAX is NULL and now is used.
  const auto latest = db.query_one(
      "SELECT MAX(received_at) FROM marketplace_orders WHERE store_id = ?", {store_id});
  const auto last = latest ? latest->optional_integer(0) : std::nullopt;
  return last && *last >= now_ms ? *last + 1 : now_ms;
}

// repeated is true because this answers an order that was already taken in.
Received as_received(const IntakeRecord& record) {
  return {record.id, record.held_reason, record.order_id, true};
}

// The event that shows a change to the record where it is listed.
Event listed_in(const IntakeRecord& record) {
  // Records in a shift appear on the dashboard. Those in any other state, including closed ones,
  // belong to the held list.
  return record.state == IntakeState::kInShift ? Event::DashboardUpdated : Event::HeldUpdated;
}

// Only a request still SENDING or WAITING is settled; a request already decided keeps its
// decision.
void settle_open_request(storage::Database& db, const std::string& marketplace_order_id,
                         const char* state, std::int64_t now_ms) {
  db.execute(
      "UPDATE marketplace_cancellation_requests SET state = ?, decided_at = ?"
      " WHERE marketplace_order_id = ? AND state IN ('SENDING', 'WAITING')",
      {std::string(state), now_ms, marketplace_order_id});
}

}  // namespace

void Announcements::add(Event event) {
  // Each event is kept once, in the order it was first added, so a batch of changes publishes each
  // event a single time.
  if (std::find(events.begin(), events.end(), event) == events.end()) events.push_back(event);
}

void announce(const Announcements& announcements, storage::Database& db,
              const stores::StoreRepository& stores, realtime::Publisher& publisher,
              const std::string& store_id, std::int64_t now_ms) {
  // Events are published first; due held orders are released afterwards, and only if a
  // confirmation asked for it.
  for (const Event event : announcements.events) publisher.publish(store_id, event);
  if (announcements.release_due) release_due_orders(db, stores, publisher, store_id, now_ms);
}

Received receive(storage::Database& db, const stores::Store& store, const MarketplaceOrder& order,
                 std::int64_t now_ms, Announcements& out) {
  // A repeat delivery returns the stored answer and records no event.
  if (auto known = find_intake_by_external_id(db, store.id, order.external_id)) {
    return as_received(*known);
  }
  const auto release_at = release_time(order.scheduled_delivery_at, store.default_delivery_minutes);
  const auto shift = shifts::ShiftRepository(db).current(store.id);
  const Arrival arrival = decide_arrival(release_at, shift.has_value(), now_ms);
  // repeated stays false, and order_id is filled only if the order goes straight into the shift.
  Received fresh{new_record_id(), arrival.held, std::nullopt, false};
  insert_record(db, fresh.id, store.id, order, release_at, arrival.held,
                arrival_time(db, store.id, now_ms));
  // shift is dereferenced here, so a non-held arrival must come only with an open shift. The
  // record is read back after the insert so enter_shift gets the stored form.
  if (!arrival.held) {
    fresh.order_id =
        enter_shift(db, store, shift->id, *find_intake(db, store.id, fresh.id), now_ms);
  }
  out.add(fresh.held ? Event::HeldUpdated : Event::NewOrder);
  return fresh;
}

Received received_before(storage::Database& db, const std::string& store_id,
                         const std::string& external_id) {
  return as_received(require_external(db, store_id, external_id));
}

void confirm(storage::Database& db, const std::string& store_id, const std::string& external_id,
             std::int64_t now_ms, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // Only HELD and IN_SHIFT records take a confirmation; closed ones give 409.
  if (record.state != IntakeState::kHeld && record.state != IntakeState::kInShift) {
    throw conflict("IFOOD_ORDER_CLOSED", "Este pedido do iFood já foi encerrado.");
  }
  // The first confirmation time is kept, and the linked shift order gets the same guard.
  db.execute(
      "UPDATE marketplace_orders SET ifood_confirmed_at = ?"
      " WHERE id = ? AND ifood_confirmed_at IS NULL",
      {now_ms, record.id});
  if (record.order_id) {
    db.execute(
        "UPDATE orders SET ifood_confirmed_at = ? WHERE id = ? AND ifood_confirmed_at"
        " IS NULL",
        {now_ms, *record.order_id});
  }
  out.add(listed_in(record));
  // Confirming a held order may make it due, so announce will run release_due_orders.
  if (record.state == IntakeState::kHeld) out.release_due = true;
}

void cancel(storage::Database& db, const std::string& store_id, const std::string& external_id,
            std::int64_t now_ms, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // A repeated cancel is a no-op and a concluded order is a 409. Held, discarded or expired
  // records move to CANCELLED and drop customer data through claim_intake. Only in-shift records
  // go on to their shift order.
  switch (record.state) {
    case IntakeState::kCancelled:
      return;
    case IntakeState::kConcluded:
      throw conflict("IFOOD_ORDER_CONCLUDED", "Este pedido já foi concluído no iFood.");
    case IntakeState::kHeld:
    case IntakeState::kDiscarded:
    case IntakeState::kExpired:
      claim_intake(db, record.id, record.state, IntakeState::kCancelled, now_ms);
      settle_open_request(db, record.id, "ACCEPTED", now_ms);
      out.add(Event::HeldUpdated);
      return;
    case IntakeState::kInShift:
      break;
  }
  const auto order = orders::load_order_state(db, store_id, record.order_id.value_or(""));
  // A missing or already cancelled shift order needs nothing; a delivered one is a 409.
  if (!order || order->status == orders::OrderStatus::kCancelled) return;
  if (order->status == orders::OrderStatus::kDelivered) {
    throw conflict("ORDER_DELIVERED", "Este pedido já foi entregue e não pode ser cancelado.");
  }
  // Cancelled while out, the trip was made: the courier keeps it, as with any cancellation.
  const bool out_on_route = order->route_status == "DISPATCHED";
  db.execute(
      "UPDATE orders SET status = 'CANCELLED', cancelled_at = ?, cancelled_from_motoboy_id = ?"
      " WHERE id = ?",
      {now_ms,
       out_on_route && order->route_motoboy_id ? storage::SqlParam(*order->route_motoboy_id)
                                               : nullptr,
       order->id});
  // Cancelling may leave the route with nothing left to do, so the route is checked for
  // completion.
  if (order->route_id) routes::finish_route_if_done(db, *order->route_id, now_ms);
  settle_open_request(db, record.id, "ACCEPTED", now_ms);
  out.add(Event::DashboardUpdated);
}

void conclude(storage::Database& db, const std::string& store_id, const std::string& external_id,
              std::int64_t now_ms, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  switch (record.state) {
    case IntakeState::kConcluded:
      return;
    case IntakeState::kCancelled:
      throw conflict("IFOOD_ORDER_CANCELLED", "Este pedido foi cancelado pelo iFood.");
    case IntakeState::kHeld:
    case IntakeState::kDiscarded:
    case IntakeState::kExpired:
      claim_intake(db, record.id, record.state, IntakeState::kConcluded, now_ms);
      out.add(Event::HeldUpdated);
      return;
    case IntakeState::kInShift:
      break;
  }
  // Mirrors cancel: a cancelled shift order is a 409. Otherwise only the first conclusion time is
  // kept, and only that first one is announced.
  const auto order = orders::load_order_state(db, store_id, record.order_id.value_or(""));
  if (order && order->status == orders::OrderStatus::kCancelled) {
    throw conflict("ORDER_CANCELLED", "Este pedido foi cancelado e não pode ser concluído.");
  }
  const auto changed = db.execute(
      "UPDATE orders SET ifood_concluded_at = ? WHERE id = ? AND ifood_concluded_at IS NULL",
      {now_ms, record.order_id.value_or("")});
  if (changed > 0) out.add(Event::DashboardUpdated);
}

std::string open_dispute(storage::Database& db, const std::string& store_id,
                         const std::string& external_id,
                         const std::optional<std::int64_t>& expires_at, std::int64_t now_ms,
                         Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // Each call adds a new dispute row; an existing open one for the order is not checked for.
  std::string id = new_record_id();
  db.execute(
      "INSERT INTO marketplace_disputes (id, store_id, marketplace_order_id, opened_at,"
      " expires_at) VALUES (?, ?, ?, ?, ?)",
      {id, store_id, record.id, now_ms, storage::nullable(expires_at)});
  out.add(Event::DashboardUpdated);
  return id;
}

void close_dispute(storage::Database& db, const std::string& store_id,
                   const std::string& dispute_id, std::int64_t now_ms, Announcements& out) {
  // An id that is not in record-id form skips the query and is reported as not found.
  const auto row =
      is_record_id(dispute_id)
          ? db.query_one("SELECT closed_at FROM marketplace_disputes WHERE id = ? AND store_id = ?",
                         {dispute_id, store_id})
          : std::nullopt;
  if (!row) throw http::ApiError(404, "DISPUTE_NOT_FOUND", "Negociação não encontrada.");
  // A dispute already closed keeps its first closing time and announces nothing.
  if (!row->is_null(0)) return;
  db.execute("UPDATE marketplace_disputes SET closed_at = ? WHERE id = ?", {now_ms, dispute_id});
  out.add(Event::DashboardUpdated);
}

void mark_ready_by_ifood(storage::Database& db, const std::string& store_id,
                         const std::string& external_id, std::int64_t now_ms, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  if (!record.order_id) return;  // held orders show no readiness
  const auto changed =
      db.execute("UPDATE orders SET ifood_ready_at = ? WHERE id = ? AND ifood_ready_at IS NULL",
                 {now_ms, *record.order_id});
  if (changed > 0) out.add(Event::DashboardUpdated);
}

void mark_dispatched_by_gestor(storage::Database& db, const std::string& store_id,
                               const std::string& external_id, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  if (!record.order_id) return;
  const auto order = orders::load_order_state(db, store_id, *record.order_id);
  if (!order || order->status == orders::OrderStatus::kCancelled) return;
  // Dispatched or delivered here means the order left in one of our routes.
  const bool left_in_our_route = order->status == orders::OrderStatus::kDispatched ||
                                 order->status == orders::OrderStatus::kDelivered;
  // A DISPATCHED notice in the outbox means we told iFood it left, so the incoming event is our
  // own echo.
  const bool we_told_it = db.query_one(
                                "SELECT 1 FROM marketplace_outbox WHERE marketplace_order_id = ?"
                                " AND notice = 'DISPATCHED'",
                                {record.id})
                              .has_value();
  if (left_in_our_route || we_told_it) return;
  // The flag is set once; only the first setting is announced.
  const auto changed = db.execute(
      "UPDATE orders SET dispatched_by_gestor = 1 WHERE id = ? AND dispatched_by_gestor = 0",
      {*record.order_id});
  if (changed > 0) out.add(Event::DashboardUpdated);
}

void cancellation_denied(storage::Database& db, const std::string& store_id,
                         const std::string& external_id, std::int64_t now_ms, Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // The open request is settled as DENIED even when no requested-at mark is left to clear.
  settle_open_request(db, record.id, "DENIED", now_ms);
  const auto cleared = db.execute(
      "UPDATE marketplace_orders SET cancellation_requested_at = NULL"
      " WHERE id = ? AND cancellation_requested_at IS NOT NULL",
      {record.id});
  // A shift order that is already cancelled keeps its mark; a held record has no shift order to
  // clear.
  const auto cleared_order =
      record.order_id
          ? db.execute(
                "UPDATE orders SET cancellation_requested_at = NULL"
                " WHERE id = ? AND cancellation_requested_at IS NOT NULL AND status <> 'CANCELLED'",
                {*record.order_id})
          : 0;
  // Announced where the record is listed, and only if a mark was actually cleared.
  if (cleared > 0 || cleared_order > 0) out.add(listed_in(record));
}

bool has_open_dispute(storage::Database& db, const std::string& store_id,
                      const std::string& external_id) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // Closed disputes are ignored; any one dispute with closed_at NULL is enough.
  return db
      .query_one(
          "SELECT 1 FROM marketplace_disputes WHERE marketplace_order_id = ? AND closed_at IS NULL",
          {record.id})
      .has_value();
}

void close_disputes_of_order(storage::Database& db, const std::string& store_id,
                             const std::string& external_id, std::int64_t now_ms,
                             Announcements& out) {
  const IntakeRecord record = require_external(db, store_id, external_id);
  // Closes every open dispute of the order at once; only a call that closed at least one
  // announces.
  const auto closed = db.execute(
      "UPDATE marketplace_disputes SET closed_at = ?"
      " WHERE marketplace_order_id = ? AND closed_at IS NULL",
      {now_ms, record.id});
  if (closed > 0) out.add(Event::DashboardUpdated);
}

}  // namespace zumbra::marketplace::intake_apply
