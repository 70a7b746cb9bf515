/*
 * Registers the staff-only reconciliation routes of a shift: setting, waiving or clearing an
 * own-delivery fee, marking money collected, recording whether cancelled trips are paid, and
 * listing pending cancellations and missing fees. Each write runs in a database transaction that
 * checks again that the order or shift belongs to the caller's store and, for writes, to an open
 * shift. DashboardUpdated is then published for the store. The reads run in a read transaction and
 * use the store's single_fee_for_grouped_orders setting. That setting decides whether another paid
 * order of the same group is shown as carrying a cancelled order's fee.
 */
#include "money/routes.h"

#include <map>
#include <set>

#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "money/cents.h"
#include "orders/order_state.h"
#include "records/request_fields.h"
#include "reports/shift_report.h"
#include "shifts/shift_repository.h"

namespace zumbra::money {
namespace {

using records::conflict;

// The same 404 covers a malformed id and an id that matches no eligible cancellation, so the two
// cases cannot be told apart.
http::ApiError cancellation_not_found() {
  return {404, "CANCELLATION_NOT_FOUND", "Cancelamento em rota não encontrado neste turno."};
}

nlohmann::json text_or_null(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// Loads the order within the caller's store, requires it to belong to the open shift and rejects
// anything other than OWN_DELIVERY with a 409.
orders::OrderState require_fee_order(storage::Database& db, const std::string& store_id,
                                     const std::string& order_id) {
  const orders::OrderState order = orders::require_order_state(db, store_id, order_id);
  orders::require_open_shift_order(db, order);
  if (order.fulfillment != "OWN_DELIVERY") {
    throw conflict("NOT_OWN_DELIVERY", "Só entregas feitas pelos motoboys da loja têm taxa.");
  }
  return order;
}

// Called only after a transaction has returned, so a write that throws publishes nothing.
void publish(const records::DispatchDeps& deps, const std::string& store_id) {
  deps.publisher.publish(store_id, realtime::Event::DashboardUpdated);
}

}  // namespace

void register_money_routes(http::Router& router, const records::DispatchDeps& deps) {
  // A fee typed by the store, or waived ("Isenta").
  router.patch("/order/{orderId}/fee", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // A missing feeWaived means the fee is not waived.
    const bool waived = records::optional_bool(body, "feeWaived").value_or(false);
    // The amount is required even for a waiver, but a waived fee is stored as zero whatever value
    // was sent.
    const std::int64_t fee = required_amount(body, "deliveryFee", Sign::kNonNegative);
    // Rejecting zero without a waiver keeps a zero fee from ever meaning anything but a waiver.
    if (!waived && fee == 0) {
      throw records::bad_request(
          "INVALID_AMOUNT", "Informe uma taxa acima de zero, ou marque a entrega como isenta.");
    }
    deps.db.transaction([&] {
      // The order checks run inside the same transaction as the update they guard.
      const auto order = require_fee_order(deps.db, caller.store_id, context.params.at("orderId"));
      deps.db.execute(
          "UPDATE orders SET delivery_fee_cents = ?, fee_waived = ?, fee_set_manually_at = ?"
          " WHERE id = ?",
          {waived ? std::int64_t{0} : fee, std::int64_t{waived}, now_epoch_ms(), order.id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  // Back to "not informed": the fee must be informed again before the shift closes.
  router.del("/order/{orderId}/fee", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    deps.db.transaction([&] {
      const auto order = require_fee_order(deps.db, caller.store_id, context.params.at("orderId"));
      // Clearing the fee, the waiver and the stamp together leaves the order reported as missing
      // its fee again.
      deps.db.execute(
          "UPDATE orders SET delivery_fee_cents = NULL, fee_waived = 0, fee_set_manually_at = NULL"
          " WHERE id = ?",
          {order.id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.patch("/order/{orderId}/collected", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const bool collected =
        records::required_bool(http::parse_json_object(context.request), "collected");
    deps.db.transaction([&] {
      const auto order =
          orders::require_order_state(deps.db, caller.store_id, context.params.at("orderId"));
      orders::require_open_shift_order(deps.db, order);
      // Only orders that left with a courier, whether still out or delivered, can be marked as
      // collected.
      if (order.status != orders::OrderStatus::kDispatched &&
          order.status != orders::OrderStatus::kDelivered) {
        throw conflict("ORDER_NOT_OUT",
                       "Só pedidos que saíram com um motoboy podem ter o valor recebido.");
      }
      // A null or zero amount to collect counts as nothing to collect.
      if (order.amount_to_collect_cents.value_or(0) <= 0) {
        throw conflict("NOTHING_TO_COLLECT", "Este pedido não tem valor a receber.");
      }
      // collected false writes NULL, which undoes an earlier mark.
      deps.db.execute("UPDATE orders SET collected_at = ? WHERE id = ?",
                      {collected ? storage::SqlParam(now_epoch_ms()) : nullptr, order.id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.patch("/shift/{shiftId}/cancellations", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto decisions = body.find("decisions");
    // A missing, non-array or empty decisions field is a 400.
    if (decisions == body.end() || !decisions->is_array() || decisions->empty()) {
      throw records::bad_request("INVALID_FIELD",
                                 "O campo \"decisions\" deve ser uma lista de decisões.");
    }
    // Every entry is checked before the transaction opens, so one malformed entry stops the
    // request before anything is written.
    std::vector<std::pair<std::string, bool>> wanted;
    for (const auto& entry : *decisions) {
      if (!entry.is_object()) {
        throw records::bad_request("INVALID_FIELD", "Cada decisão deve ter pedido e pagamento.");
      }
      wanted.emplace_back(http::required_string(entry, "orderId"),
                          records::required_bool(entry, "payFee"));
    }
    deps.db.transaction([&] {
      // Decisions can only be recorded while the shift is still open.
      const auto shift = shifts::ShiftRepository(deps.db).require_open(
          caller.store_id, context.params.at("shiftId"));
      for (const auto& [order_id, pay] : wanted) {
        // An id that is not a record id is rejected before it reaches the query.
        if (!is_record_id(order_id)) throw cancellation_not_found();
        // The WHERE accepts only cancelled orders of this shift and store that were cancelled from
        // a courier; any other id updates no row.
        const auto changed = deps.db.execute(
            "UPDATE orders SET cancel_fee_decided = 1, cancel_pay_fee = ? WHERE id = ? AND"
            " shift_id = ? AND store_id = ? AND status = 'CANCELLED' AND"
            " cancelled_from_motoboy_id IS NOT NULL",
            {std::int64_t{pay}, order_id, shift.id, caller.store_id});
        // The first id that matches nothing throws out of the transaction, so no later decision in
        // the list is applied.
        if (changed == 0) throw cancellation_not_found();
      }
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.get(
      "/shift/{shiftId}/pending-cancellations", [&deps](const http::RequestContext& context) {
        const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
        const nlohmann::json answer = deps.db.read_transaction([&] {
          // require, not require_open, so a closed shift's list can still be read.
          const auto shift = shifts::ShiftRepository(deps.db).require(caller.store_id,
                                                                      context.params.at("shiftId"));
          const auto setting = deps.db.query_one(
              "SELECT single_fee_for_grouped_orders FROM stores WHERE id = ?", {caller.store_id});
          // A store row that cannot be found counts as the setting being off.
          const bool single_fee = setting && setting->boolean(0);
          nlohmann::json list = nlohmann::json::array();
          // Columns 6–9 hold the fee, waiver and decision, and 10–11 hold the earliest paid
          // sibling of the same group, if there is one; the shared kNotAFailedTrip condition is
          // appended to the WHERE.
          for (const auto& row : deps.db.query(
                   "SELECT o.id, o.display_id, o.street_name, o.street_number, o.neighborhood,"
                   " u.name, o.delivery_fee_cents, o.fee_waived, o.cancel_fee_decided,"
                   " o.cancel_pay_fee, g.id, g.display_id"
                   " FROM orders o LEFT JOIN users u ON u.id = o.cancelled_from_motoboy_id"
                   // Another order at the same address whose trip is being paid: on the way or
                   // delivered, and not waived.
                   " LEFT JOIN orders g ON g.id = (SELECT g2.id FROM orders g2"
                   "   WHERE g2.group_id = o.group_id AND g2.id <> o.id"
                   "   AND g2.status IN ('DISPATCHED', 'DELIVERED') AND g2.fee_waived = 0"
                   "   ORDER BY g2.created_at, g2.id LIMIT 1)"
                   " WHERE o.shift_id = ? AND o.status = 'CANCELLED'"
                   " AND o.cancelled_from_motoboy_id IS NOT NULL AND " +
                       std::string(reports::kNotAFailedTrip) + " ORDER BY o.cancelled_at, o.id",
                   {shift.id})) {
            const auto fee = row.optional_integer(6);
            // A fee is shown as inherited only when the setting is on and a paid sibling exists.
            const bool inherited = single_fee && !row.is_null(10);
            list.push_back(
                {{"orderId", row.text(0)},
                 {"displayId", text_or_null(row.optional_text(1))},
                 {"streetName", row.text(2)},
                 {"streetNumber", row.text(3)},
                 {"neighborhood", row.text(4)},
                 {"motoboyName", row.is_null(5) ? "—" : row.text(5)},
                 {"fee", reais(row.boolean(7) ? 0 : fee.value_or(0))},
                 {"feeMissing", !fee && !row.boolean(7)},
                 {"feeInheritedBy",
                  inherited ? nlohmann::json{{"displayId", text_or_null(row.optional_text(11))}}
                            : nlohmann::json(nullptr)},
                 {"payFee",
                  row.boolean(8) ? nlohmann::json(row.boolean(9)) : nlohmann::json(nullptr)}});
          }
          return list;
        });
        return http::json_response(200, answer);
      });

  router.get("/shift/{shiftId}/missing-fees", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json answer = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      const auto setting = deps.db.query_one(
          "SELECT single_fee_for_grouped_orders FROM stores WHERE id = ?", {caller.store_id});
      const bool single_fee = setting && setting->boolean(0);
      nlohmann::json list = nlohmann::json::array();
      // An order is asked for once, even when a failed trip and its second try both lack it.
      std::set<std::string> listed;
      for (const reports::CourierInput& courier : reports::gather_couriers(deps.db, shift.id)) {
        // courier_totals decides which deliveries lack a fee; its outcomes are read by the same
        // index as courier.deliveries.
        const reports::CourierTotals totals = reports::courier_totals(courier, single_fee);
        for (std::size_t i = 0; i < courier.deliveries.size(); ++i) {
          if (!totals.outcomes[i].fee_missing) continue;
          const reports::DeliveryLine& line = courier.deliveries[i];
          // A line without a problem id is an ordinary delivery and lists its own order.
          if (!line.problem_id) {
            if (!listed.insert(line.order_id).second) continue;
            list.push_back({{"orderId", line.order_id},
                            {"displayId", text_or_null(line.display_id)},
                            {"streetName", line.street_name},
                            {"streetNumber", line.street_number},
                            {"neighborhood", line.neighborhood},
                            {"motoboyName", courier.name},
                            {"cancelled", line.cancelled}});
            continue;
          }
          // A failed trip is one line in the report, but the fees to inform are those of its
          // orders that count for the trip and have none.
          const reports::TripFee trip = reports::failed_trip_fee(line.trip_orders, single_fee);
          // trip.missing holds positions in line.trip_orders, not order ids.
          for (const std::size_t missing : trip.missing) {
            // The order is read again because the trip entry is used here only for its id, while
            // the list needs the address and the status.
            const auto row = deps.db.query_one(
                "SELECT id, display_id, street_name, street_number, neighborhood, status"
                " FROM orders WHERE id = ?",
                {line.trip_orders[missing].order_id});
            // An order that is no longer found, or that is already listed, is skipped.
            if (!row || !listed.insert(row->text(0)).second) continue;
            list.push_back({{"orderId", row->text(0)},
                            {"displayId", text_or_null(row->optional_text(1))},
                            {"streetName", row->text(2)},
                            {"streetNumber", row->text(3)},
                            {"neighborhood", row->text(4)},
                            {"motoboyName", courier.name},
                            {"cancelled", row->text(5) == "CANCELLED"}});
          }
        }
      }
      return list;
    });
    return http::json_response(200, answer);
  });
}

}  // namespace zumbra::money
