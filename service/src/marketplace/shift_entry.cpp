/*
 * Turns a marketplace intake record into an order inside a shift. It measures the delivery
 * distance, prices own-delivery orders with the store's fee bands, and works out the due time. It
 * then inserts a PENDING order from the IFOOD source and points the intake row at it. That second
 * statement also clears the intake row's customer name, phone and delivery code, so those stay
 * only on the order. The new order's id is returned.
 */
#include "marketplace/shift_entry.h"

#include <cmath>

#include "common/ids.h"
#include "marketplace/held_rules.h"
#include "money/distance.h"
#include "money/order_fee.h"

namespace zumbra::marketplace {
std::string enter_shift(storage::Database& db, const stores::Store& store,
                        const std::string& shift_id, const IntakeRecord& r, std::int64_t now_ms) {
  // Only the store's own couriers earn a fee, set by the store's bands like any located order.
  std::optional<double> distance;
  // Distance is known only when both the order and the store have both coordinates. Otherwise it
  // stays null and the fee is decided without it.
  if (r.latitude && r.longitude && store.latitude && store.longitude) {
    distance =
        money::distance_meters({*store.latitude, *store.longitude}, {*r.latitude, *r.longitude});
  }
  std::optional<std::int64_t> fee;
  // Pickup and IFOOD_DELIVERY orders store a null fee.
  if (r.fulfillment == "OWN_DELIVERY") {
    fee = money::decide_new_order_fee({std::nullopt, false, distance}, store.delivery_ranges)
              .fee_cents;
  }
  // due_time_on_entry derives the due time from the scheduled time, the marketplace's due time,
  // the store's default minutes and the current time.
  const std::int64_t due = due_time_on_entry(r.scheduled_delivery_at, r.delivery_due_at,
                                             store.default_delivery_minutes, now_ms);
  // The order gets a new id of its own, separate from the intake record's id, which is only used
  // to link the two.
  std::string id = new_record_id();
  // created_at is the moment of entry, while order_placed_at keeps the marketplace's creation
  // time. requires_code is 1 exactly when a delivery code exists. The distance is rounded to whole
  // meters, half away from zero, so 1234.5 becomes 1235.
  db.execute(
      "INSERT INTO orders (id, store_id, shift_id, display_id, source, status, fulfillment,"
      " street_name, street_number, complement, neighborhood, postal_code, reference, latitude,"
      " longitude, distance_meters, customer_name, customer_phone, amount_to_collect_cents,"
      " payment_method, change_for_cents, has_drink, created_at, order_placed_at,"
      " delivery_due_at, scheduled_delivery_at, ifood_confirmed_at, cancellation_requested_at,"
      " requires_code, delivery_code, delivery_fee_cents, external_order_id, ifood_store_name)"
      " VALUES (?, ?, ?, ?, 'IFOOD', 'PENDING', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
      " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id,
       store.id,
       shift_id,
       storage::nullable(r.display_id),
       r.fulfillment,
       r.street_name,
       r.street_number,
       storage::nullable(r.complement),
       r.neighborhood,
       storage::nullable(r.postal_code),
       storage::nullable(r.reference),
       storage::nullable(r.latitude),
       storage::nullable(r.longitude),
       distance ? storage::SqlParam(std::llround(*distance)) : nullptr,
       storage::nullable(r.customer_name),
       storage::nullable(r.customer_phone),
       storage::nullable(r.amount_to_collect_cents),
       storage::nullable(r.payment_method),
       storage::nullable(r.change_for_cents),
       std::int64_t{r.has_drink},
       now_ms,
       r.created_at,
       due,
       storage::nullable(r.scheduled_delivery_at),
       storage::nullable(r.confirmed_at),
       storage::nullable(r.cancellation_requested_at),
       std::int64_t{r.delivery_code.has_value()},
       storage::nullable(r.delivery_code),
       storage::nullable(fee),
       r.external_id,
       storage::nullable(r.merchant_name)});
  // Runs after the insert so that order_id names a row that already exists.
  db.execute(
      "UPDATE marketplace_orders SET order_id = ?, customer_name = NULL, customer_phone = NULL,"
      " delivery_code = NULL WHERE id = ?",
      {id, r.id});
  return id;
}

}  // namespace zumbra::marketplace
