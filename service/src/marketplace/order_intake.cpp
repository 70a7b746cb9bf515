#include "marketplace/order_intake.h"

#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "marketplace/intake_record.h"
#include "marketplace/release.h"
#include "marketplace/shift_entry.h"
#include "orders/order_state.h"
#include "records/request_fields.h"
#include "routes/route_progress.h"
#include "shifts/shift_repository.h"

namespace zumbra::marketplace {
namespace {

using realtime::Event;
using records::conflict;

storage::SqlParam opt(const std::optional<std::string>& value) {
  if (value) return *value;
  return nullptr;
}
storage::SqlParam opt(const std::optional<std::int64_t>& value) {
  if (value) return *value;
  return nullptr;
}
storage::SqlParam opt(const std::optional<double>& value) {
  if (value) return *value;
  return nullptr;
}

stores::Store require_store(const stores::StoreRepository& stores, const std::string& store_id) {
  auto store = stores.find(store_id);
  if (!store) throw http::ApiError(404, "STORE_NOT_FOUND", "Loja não encontrada.");
  return *store;
}

IntakeRecord require_external(storage::Database& db, const std::string& store_id,
                              const std::string& external_id) {
  auto record = find_intake_by_external_id(db, store_id, external_id);
  if (!record) {
    throw http::ApiError(404, "IFOOD_ORDER_NOT_FOUND", "Pedido do iFood não encontrado.");
  }
  return *record;
}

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
       opt(o.merchant_id),
       opt(o.merchant_name),
       opt(o.display_id),
       o.fulfillment,
       o.street_name,
       o.street_number,
       opt(o.complement),
       o.neighborhood,
       opt(o.postal_code),
       opt(o.reference),
       opt(o.latitude),
       opt(o.longitude),
       opt(o.customer_name),
       opt(o.customer_phone),
       opt(o.amount_to_collect_cents),
       opt(o.payment_method),
       opt(o.change_for_cents),
       std::int64_t{o.has_drink},
       opt(o.delivery_code),
       std::int64_t{o.is_test},
       o.created_at,
       received_at,
       opt(o.delivery_due_at),
       opt(o.scheduled_delivery_at),
       opt(release_at),
       opt(o.confirmed_at),
       held ? storage::SqlParam(std::string(reason_name(*held))) : nullptr,
       std::string(intake_state_name(held ? IntakeState::kHeld : IntakeState::kInShift)),
       received_at});
}

// Lists keep the order in which orders arrived: two in the same millisecond still get distinct,
// increasing arrival times.
std::int64_t arrival_time(storage::Database& db, const std::string& store_id, std::int64_t now_ms) {
  const auto latest = db.query_one(
      "SELECT MAX(received_at) FROM marketplace_orders WHERE store_id = ?", {store_id});
  const auto last = latest ? latest->optional_integer(0) : std::nullopt;
  return last && *last >= now_ms ? *last + 1 : now_ms;
}

OrderIntake::Received as_received(const IntakeRecord& record) {
  return {record.id, record.held_reason, record.order_id, true};
}

}  // namespace

OrderIntake::Received OrderIntake::receive(const std::string& store_id,
                                           const MarketplaceOrder& order) {
  const std::int64_t now = now_epoch_ms();
  const stores::Store store = require_store(stores_, store_id);
  const auto release_at = release_time(order.scheduled_delivery_at, store.default_delivery_minutes);
  Received received;
  try {
    received = db_.transaction([&] {
      if (auto known = find_intake_by_external_id(db_, store_id, order.external_id)) {
        return as_received(*known);
      }
      const auto shift = shifts::ShiftRepository(db_).current(store_id);
      const Arrival arrival = decide_arrival(release_at, shift.has_value(), now);
      Received fresh{new_record_id(), arrival.held, std::nullopt, false};
      insert_record(db_, fresh.id, store_id, order, release_at, arrival.held,
                    arrival_time(db_, store_id, now));
      if (!arrival.held) {
        fresh.order_id =
            enter_shift(db_, store, shift->id, *find_intake(db_, store_id, fresh.id), now);
      }
      return fresh;
    });
  } catch (const storage::ConstraintError&) {
    // Another instance received the same order at the same moment: its answer stands.
    return as_received(require_external(db_, store_id, order.external_id));
  }
  if (!received.repeated) {
    publisher_.publish(store_id, received.held ? Event::HeldUpdated : Event::NewOrder);
  }
  return received;
}

void OrderIntake::confirm(const std::string& store_id, const std::string& external_id) {
  const std::int64_t now = now_epoch_ms();
  const IntakeState state = db_.transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    if (record.state != IntakeState::kHeld && record.state != IntakeState::kInShift) {
      throw conflict("IFOOD_ORDER_CLOSED", "Este pedido do iFood já foi encerrado.");
    }
    db_.execute(
        "UPDATE marketplace_orders SET ifood_confirmed_at = ?"
        " WHERE id = ? AND ifood_confirmed_at IS NULL",
        {now, record.id});
    if (record.order_id) {
      db_.execute(
          "UPDATE orders SET ifood_confirmed_at = ? WHERE id = ? AND ifood_confirmed_at"
          " IS NULL",
          {now, *record.order_id});
    }
    return record.state;
  });
  if (state == IntakeState::kHeld) {
    publisher_.publish(store_id, Event::HeldUpdated);
    release_due_orders(db_, stores_, publisher_, store_id, now);
  } else {
    publisher_.publish(store_id, Event::DashboardUpdated);
  }
}

void OrderIntake::cancel(const std::string& store_id, const std::string& external_id) {
  const std::int64_t now = now_epoch_ms();
  const auto event = db_.transaction([&]() -> std::optional<Event> {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    switch (record.state) {
      case IntakeState::kCancelled:
        return std::nullopt;
      case IntakeState::kConcluded:
        throw conflict("IFOOD_ORDER_CONCLUDED", "Este pedido já foi concluído no iFood.");
      case IntakeState::kHeld:
      case IntakeState::kDiscarded:
      case IntakeState::kExpired:
        claim_intake(db_, record.id, record.state, IntakeState::kCancelled, now);
        return Event::HeldUpdated;
      case IntakeState::kInShift:
        break;
    }
    const auto order = orders::load_order_state(db_, store_id, record.order_id.value_or(""));
    if (!order || order->status == orders::OrderStatus::kCancelled) return std::nullopt;
    if (order->status == orders::OrderStatus::kDelivered) {
      throw conflict("ORDER_DELIVERED", "Este pedido já foi entregue e não pode ser cancelado.");
    }
    // Cancelled while out, the trip was made: the courier keeps it, as with any cancellation.
    const bool out = order->route_status == "DISPATCHED";
    db_.execute(
        "UPDATE orders SET status = 'CANCELLED', cancelled_at = ?, cancelled_from_motoboy_id = ?"
        " WHERE id = ?",
        {now,
         out && order->route_motoboy_id ? storage::SqlParam(*order->route_motoboy_id) : nullptr,
         order->id});
    if (order->route_id) routes::finish_route_if_done(db_, *order->route_id, now);
    return Event::DashboardUpdated;
  });
  if (event) publisher_.publish(store_id, *event);
}

void OrderIntake::conclude(const std::string& store_id, const std::string& external_id) {
  const std::int64_t now = now_epoch_ms();
  const auto event = db_.transaction([&]() -> std::optional<Event> {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    switch (record.state) {
      case IntakeState::kConcluded:
        return std::nullopt;
      case IntakeState::kCancelled:
        throw conflict("IFOOD_ORDER_CANCELLED", "Este pedido foi cancelado pelo iFood.");
      case IntakeState::kHeld:
      case IntakeState::kDiscarded:
      case IntakeState::kExpired:
        claim_intake(db_, record.id, record.state, IntakeState::kConcluded, now);
        return Event::HeldUpdated;
      case IntakeState::kInShift:
        break;
    }
    const auto order = orders::load_order_state(db_, store_id, record.order_id.value_or(""));
    if (order && order->status == orders::OrderStatus::kCancelled) {
      throw conflict("ORDER_CANCELLED", "Este pedido foi cancelado e não pode ser concluído.");
    }
    const auto changed = db_.execute(
        "UPDATE orders SET ifood_concluded_at = ? WHERE id = ? AND ifood_concluded_at IS NULL",
        {now, record.order_id.value_or("")});
    return changed > 0 ? std::optional(Event::DashboardUpdated) : std::nullopt;
  });
  if (event) publisher_.publish(store_id, *event);
}

std::string OrderIntake::open_dispute(const std::string& store_id, const std::string& external_id,
                                      const std::optional<std::int64_t>& expires_at) {
  std::string id = new_record_id();
  db_.transaction([&] {
    const IntakeRecord record = require_external(db_, store_id, external_id);
    db_.execute(
        "INSERT INTO marketplace_disputes (id, store_id, marketplace_order_id, opened_at,"
        " expires_at) VALUES (?, ?, ?, ?, ?)",
        {id, store_id, record.id, now_epoch_ms(), opt(expires_at)});
  });
  publisher_.publish(store_id, Event::DashboardUpdated);
  return id;
}

void OrderIntake::close_dispute(const std::string& store_id, const std::string& dispute_id) {
  const bool changed = db_.transaction([&] {
    const auto row =
        is_record_id(dispute_id)
            ? db_.query_one(
                  "SELECT closed_at FROM marketplace_disputes WHERE id = ? AND store_id = ?",
                  {dispute_id, store_id})
            : std::nullopt;
    if (!row) throw http::ApiError(404, "DISPUTE_NOT_FOUND", "Negociação não encontrada.");
    if (!row->is_null(0)) return false;
    db_.execute("UPDATE marketplace_disputes SET closed_at = ? WHERE id = ?",
                {now_epoch_ms(), dispute_id});
    return true;
  });
  if (changed) publisher_.publish(store_id, Event::DashboardUpdated);
}

}  // namespace zumbra::marketplace
