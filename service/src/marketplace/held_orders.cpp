/*
 * Handles the console's actions on iFood orders held outside the shift: listing them, placing one
 * in the open shift, discarding one or all of those needing a decision, marking one as accepted,
 * and listing open disputes. Each action checks and changes state in one transaction. claim_intake
 * acts as a compare-and-set on the intake state, so two concurrent actions cannot both win.
 * Realtime events are published only after the transaction returns.
 */
#include "marketplace/held_orders.h"

#include "http/api_error.h"
#include "marketplace/held_json.h"
#include "marketplace/intake_record.h"
#include "marketplace/release.h"
#include "marketplace/shift_entry.h"
#include "orders/order_json.h"
#include "records/iso_time.h"
#include "records/request_fields.h"
#include "shifts/shift_repository.h"

namespace zumbra::marketplace {
namespace {

using realtime::Event;
using records::conflict;

// Once a held order has left the list, every decision on it says where it went.
void require_still_held(const IntakeRecord& record) {
  // Only kHeld returns. Each other state throws a conflict with its own code, so the console can
  // say where the order went.
  switch (record.state) {
    case IntakeState::kHeld:
      return;
    case IntakeState::kInShift:
      throw conflict("HELD_ORDER_PLACED", "Este pedido já foi colocado no turno.");
    case IntakeState::kDiscarded:
      throw conflict("HELD_ORDER_DISCARDED", "Este pedido já foi descartado.");
    case IntakeState::kExpired:
      throw conflict("HELD_ORDER_EXPIRED",
                     "Este pedido ficou tempo demais na espera e saiu da lista. Verifique no "
                     "Gestor de Pedidos.");
    case IntakeState::kCancelled:
      throw conflict("HELD_ORDER_CANCELLED", "Este pedido foi cancelado pelo iFood.");
    case IntakeState::kConcluded:
      throw conflict("HELD_ORDER_CONCLUDED", "Este pedido já foi concluído no iFood.");
  }
}

http::ApiError left_meanwhile() {
  // Thrown when the record still read as HELD but the claim then failed, because another request
  // moved it in between.
  return conflict("HELD_ORDER_CHANGED", "Este pedido acabou de sair da espera. Atualize a tela.");
}

}  // namespace

std::string HeldOrders::list(const std::string& store_id, std::int64_t now_ms) {
  return held_list_text(held_intakes(db_, store_id), now_ms);
}

nlohmann::json HeldOrders::place(const std::string& store_id, const std::string& id,
                                 std::int64_t now_ms) {
  nlohmann::json order = db_.transaction([&] {
    // Checks before any write: the intake exists and is still held, it is confirmed, the store has
    // an open shift, and the store record is known.
    const IntakeRecord record = require_intake(db_, store_id, id);
    require_still_held(record);
    const std::string placement(held_placement(record.fulfillment));
    if (!record.confirmed_at) {
      throw conflict("HELD_ORDER_NOT_CONFIRMED",
                     "Aguardando confirmação no Gestor. O pedido só entra " + placement +
                         " depois de confirmado.");
    }
    const auto shift = shifts::ShiftRepository(db_).current(store_id);
    if (!shift) {
      throw conflict("NO_OPEN_SHIFT",
                     "Não há turno aberto. Abra o turno para colocar o pedido " + placement + ".");
    }
    const auto store = stores_.find(store_id);
    if (!store) throw http::not_found_error();
    // The claim succeeds only while the row is still HELD. Throwing here rolls back the
    // transaction, so enter_shift never runs for an order that another request took.
    if (!claim_intake(db_, record.id, IntakeState::kHeld, IntakeState::kInShift, now_ms)) {
      throw left_meanwhile();
    }
    const std::string order_id = enter_shift(db_, *store, shift->id, record, now_ms);
    // Read back through the shared order select, so the answer has the same shape as other order
    // responses.
    return orders::order_to_json(
        *db_.query_one(orders::order_select() + "WHERE o.id = ?", {order_id}));
  });
  // Both events go out only after the commit, so listeners reload committed state.
  publisher_.publish(store_id, Event::HeldUpdated);
  publisher_.publish(store_id, Event::NewOrder);
  return order;
}

void HeldOrders::discard(const std::string& store_id, const std::string& id, std::int64_t now_ms) {
  db_.transaction([&] {
    const IntakeRecord record = require_intake(db_, store_id, id);
    require_still_held(record);
    // Only an order the Gestor already shows can have been resolved there.
    if (!record.confirmed_at) {
      throw conflict("HELD_ORDER_NOT_CONFIRMED",
                     "Aguardando confirmação no Gestor. Só pedidos confirmados podem ser "
                     "descartados.");
    }
    if (!claim_intake(db_, record.id, IntakeState::kHeld, IntakeState::kDiscarded, now_ms)) {
      throw left_meanwhile();
    }
  });
  publisher_.publish(store_id, Event::HeldUpdated);
}

int HeldOrders::discard_all(const std::string& store_id, std::int64_t now_ms) {
  const int discarded = db_.transaction([&] {
    std::vector<IntakeRecord> waiting;
    // Only orders that need a decision at now_ms are candidates. The other held orders stay held.
    for (IntakeRecord& record : held_intakes(db_, store_id)) {
      const HeldReason reason = record.held_reason.value_or(HeldReason::kNoShift);
      if (needs_decision(reason, record.release_at, record.confirmed_at, now_ms)) {
        waiting.push_back(std::move(record));
      }
    }
    for (const IntakeRecord& record : waiting) {
      // The whole batch is refused before any claim if any candidate is unconfirmed, so either
      // every candidate is tried or none is.
      if (!record.confirmed_at) {
        throw conflict("HELD_ORDERS_NOT_CONFIRMED",
                       "Há pedidos aguardando confirmação no Gestor. Descarte um a um os pedidos "
                       "já resolvidos.");
      }
    }
    int count = 0;
    for (const IntakeRecord& record : waiting) {
      // Each claim adds 1 or 0, so an order taken meanwhile by another request is skipped rather
      // than failing the batch. Example: three candidates, one already placed elsewhere, give 2.
      count += claim_intake(db_, record.id, IntakeState::kHeld, IntakeState::kDiscarded, now_ms);
    }
    return count;
  });
  if (discarded > 0) publisher_.publish(store_id, Event::HeldUpdated);
  return discarded;
}

void HeldOrders::accept_in_gestor(const std::string& store_id, const std::string& id,
                                  std::int64_t now_ms) {
  const bool changed = db_.transaction([&] {
    const IntakeRecord record = require_intake(db_, store_id, id);
    require_still_held(record);
    // Only a NULL ifood_confirmed_at is set, so a repeated accept changes nothing and the first
    // time is kept.
    return db_.execute(
               "UPDATE marketplace_orders SET ifood_confirmed_at = ?"
               " WHERE id = ? AND ifood_confirmed_at IS NULL",
               {now_ms, record.id}) > 0;
  });
  // No event is published and no release pass runs when nothing changed.
  if (!changed) return;
  publisher_.publish(store_id, Event::HeldUpdated);
  // A scheduled order past its time was only waiting for this.
  release_due_orders(db_, stores_, publisher_, store_id, now_ms);
}

nlohmann::json HeldOrders::open_disputes(const std::string& store_id) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& row :
       db_.query("SELECT d.id, m.order_id, m.display_id, d.expires_at FROM marketplace_disputes d"
                 " JOIN marketplace_orders m ON m.id = d.marketplace_order_id"
                 " WHERE d.store_id = ? AND d.closed_at IS NULL"
                 " ORDER BY CASE WHEN d.expires_at IS NULL THEN 1 ELSE 0 END, d.expires_at,"
                 " d.opened_at, d.id",
                 {store_id})) {
    list.push_back(
        {{"id", row.text(0)},
         {"orderId", row.is_null(1) ? nlohmann::json(nullptr) : nlohmann::json(row.text(1))},
         {"displayId", row.is_null(2) ? nlohmann::json(nullptr) : nlohmann::json(row.text(2))},
         {"expiresAt", records::iso_or_null(row.optional_integer(3))}});
  }
  return list;
}

}  // namespace zumbra::marketplace
