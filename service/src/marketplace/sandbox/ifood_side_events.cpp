/*
 * Applies events from iFood's side of a sandbox order: ready, dispatched by the Gestor, and
 * iFood's answer to the store's cancellation request. Most methods hand a closure to
 * OrderIntake::apply, which supplies the current time and the announcement list. Inside the
 * closure the order is found by store and external id and checked before the matching intake_apply
 * function changes it. Every check throws http::ApiError before that call, so a refused event
 * reaches no intake_apply function.
 */
#include "marketplace/sandbox/ifood_side_events.h"

#include "http/api_error.h"
#include "marketplace/cancellation_requests.h"
#include "marketplace/intake_record.h"
#include "records/request_fields.h"

namespace zumbra::marketplace::sandbox {
namespace {

using records::conflict;

// Finds the order by its iFood id within the store; a missing order becomes a 404 that stops the
// caller's closure.
IntakeRecord require_external(storage::Database& db, const std::string& store_id,
                              const std::string& external_id) {
  auto record = find_intake_by_external_id(db, store_id, external_id);
  if (!record) {
    throw http::ApiError(404, "IFOOD_ORDER_NOT_FOUND", "Pedido do iFood não encontrado.");
  }
  return *record;
}

// Built as a value so that both cancellation answers can throw the same 409.
http::ApiError nothing_waiting() {
  return conflict("NO_CANCELLATION_WAITING",
                  "Nenhuma solicitação de cancelamento deste pedido aguarda o iFood.");
}

}  // namespace

void IfoodSideEvents::mark_shift_order(const std::string& store_id, const std::string& external_id,
                                       bool ready) {
  intake_.apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    // The sandbox says why nothing could change, where iFood's own events pass in silence.
    const IntakeRecord record = require_external(db_, store_id, external_id);
    // Checked in this order: held orders, then orders out of shift or without a shift order, then
    // a cancelled shift order, each with its own 409 code.
    if (record.state == IntakeState::kHeld) {
      throw conflict("IFOOD_ORDER_HELD",
                     "Este pedido do iFood ainda está na espera, fora do turno.");
    }
    if (record.state != IntakeState::kInShift || !record.order_id) {
      throw conflict("IFOOD_ORDER_CLOSED", "Este pedido do iFood já foi encerrado.");
    }
    // A shift order with no row in orders passes this check; only the status CANCELLED stops the
    // event.
    const auto status = db_.query_one("SELECT status FROM orders WHERE id = ?", {*record.order_id});
    if (status && status->text(0) == "CANCELLED") {
      throw conflict("ORDER_CANCELLED", "Este pedido já foi cancelado.");
    }
    if (ready) {
      intake_apply::mark_ready_by_ifood(db_, store_id, external_id, now, out);
    } else {
      intake_apply::mark_dispatched_by_gestor(db_, store_id, external_id, out);
    }
  });
}

void IfoodSideEvents::ready(const std::string& store_id, const std::string& external_id) {
  mark_shift_order(store_id, external_id, true);
}

void IfoodSideEvents::dispatched_by_gestor(const std::string& store_id,
                                           const std::string& external_id) {
  mark_shift_order(store_id, external_id, false);
}

void IfoodSideEvents::cancellation_accepted(const std::string& store_id,
                                            const std::string& external_id) {
  intake_.apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    // With no open request the order is left untouched and the answer is refused with 409.
    if (!open_cancellation_request_of(db_, record.id)) throw nothing_waiting();
    intake_apply::cancel(db_, store_id, external_id, now, out);  // settles the request too
  });
}

void IfoodSideEvents::cancelled(const std::string& store_id, const std::string& external_id) {
  // Unlike the two answers, this runs no lookup or request check here and goes straight to
  // OrderIntake::cancel.
  intake_.cancel(store_id, external_id);  // a request still waiting is settled as accepted
}

void IfoodSideEvents::cancellation_denied(const std::string& store_id,
                                          const std::string& external_id) {
  intake_.apply(store_id, [&](std::int64_t now, intake_apply::Announcements& out) {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    if (!open_cancellation_request_of(db_, record.id)) throw nothing_waiting();
    intake_apply::cancellation_denied(db_, store_id, external_id, now, out);
  });
}

}  // namespace zumbra::marketplace::sandbox
