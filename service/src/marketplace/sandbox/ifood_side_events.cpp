#include "marketplace/sandbox/ifood_side_events.h"

#include "common/clock.h"
#include "http/api_error.h"
#include "marketplace/cancellation_requests.h"
#include "marketplace/intake_record.h"
#include "records/request_fields.h"

namespace zumbra::marketplace::sandbox {
namespace {

using realtime::Event;
using records::conflict;

IntakeRecord require_external(storage::Database& db, const std::string& store_id,
                              const std::string& external_id) {
  auto record = find_intake_by_external_id(db, store_id, external_id);
  if (!record) {
    throw http::ApiError(404, "IFOOD_ORDER_NOT_FOUND", "Pedido do iFood não encontrado.");
  }
  return *record;
}

http::ApiError nothing_waiting() {
  return conflict("NO_CANCELLATION_WAITING",
                  "Nenhuma solicitação de cancelamento deste pedido aguarda o iFood.");
}

}  // namespace

void IfoodSideEvents::mark_shift_order(const std::string& store_id, const std::string& external_id,
                                       bool ready) {
  const std::int64_t now = now_epoch_ms();
  db_.transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    if (record.state == IntakeState::kHeld) {
      throw conflict("IFOOD_ORDER_HELD",
                     "Este pedido do iFood ainda está na espera, fora do turno.");
    }
    if (record.state != IntakeState::kInShift || !record.order_id) {
      throw conflict("IFOOD_ORDER_CLOSED", "Este pedido do iFood já foi encerrado.");
    }
    const auto status = db_.query_one("SELECT status FROM orders WHERE id = ?", {*record.order_id});
    if (status && status->text(0) == "CANCELLED") {
      throw conflict("ORDER_CANCELLED", "Este pedido já foi cancelado.");
    }
    if (ready) {
      db_.execute("UPDATE orders SET ifood_ready_at = ? WHERE id = ? AND ifood_ready_at IS NULL",
                  {now, *record.order_id});
    } else {
      db_.execute("UPDATE orders SET dispatched_by_gestor = 1 WHERE id = ?", {*record.order_id});
    }
  });
  publisher_.publish(store_id, Event::DashboardUpdated);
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
  db_.read_transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    if (!open_cancellation_request_of(db_, record.id)) throw nothing_waiting();
  });
  cancelled(store_id, external_id);
}

void IfoodSideEvents::cancelled(const std::string& store_id, const std::string& external_id) {
  intake_.cancel(store_id, external_id);
  db_.transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    marketplace::cancellation_accepted(db_, record.id, now_epoch_ms());
  });
}

void IfoodSideEvents::cancellation_denied(const std::string& store_id,
                                          const std::string& external_id) {
  const bool held = db_.transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    if (!marketplace::cancellation_denied(db_, record.id, now_epoch_ms())) throw nothing_waiting();
    return !record.order_id.has_value();
  });
  publisher_.publish(store_id, held ? Event::HeldUpdated : Event::DashboardUpdated);
}

}  // namespace zumbra::marketplace::sandbox
