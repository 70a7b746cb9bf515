/*
 * Stores a manual own-delivery order. It first reads the location token, derives the distance, the
 * courier fee, the due time and the phone keys, and then numbers and inserts the order inside one
 * transaction bound to the store's open shift. All work that needs no database is done before the
 * transaction opens.
 */
#include "orders/create_manual_order.h"

#include <cmath>

#include "common/ids.h"
#include "money/distance.h"
#include "money/order_fee.h"
#include "orders/customer_phone.h"
#include "records/location_token.h"
#include "records/request_fields.h"
#include "shifts/shift_repository.h"

namespace zumbra::orders {
std::string create_manual_order(storage::Database& db, const stores::Store& store,
                                const ManualOrderInput& in, std::string_view location_key,
                                std::int64_t now_ms) {
  std::optional<money::Point> point;
  if (in.location_token) {
    // A token that does not read under location_key is a 400; with no token the point simply stays
    // unknown.
    point = records::read_location_token(*in.location_token, location_key);
    if (!point) {
      throw records::bad_request(
          "INVALID_LOCATION", "A localização escolhida não é válida. Busque o endereço de novo.");
    }
  }
  std::optional<double> distance;
  // The distance is known only when the store's coordinates and the order's point are all present.
  if (point && store.latitude && store.longitude) {
    distance = money::distance_meters({*store.latitude, *store.longitude}, *point);
  }
  // With no sent fee and no distance the fee stays null and must be informed later.
  const money::FeeDecision fee = money::decide_new_order_fee(
      {in.delivery_fee_cents, in.fee_from_preview, distance}, store.delivery_ranges);
  // The delivery minutes may be fractional and are rounded to whole milliseconds: 12.5 minutes
  // gives 750000 ms added to now.
  const double minutes = in.delivery_minutes.value_or(store.default_delivery_minutes);
  const std::int64_t due = now_ms + std::llround(minutes * 60'000.0);

  // Every token comes from the address check: the point was placed from the address text.
  const storage::SqlParam source =
      point ? storage::SqlParam(std::string("GEOCODED")) : storage::SqlParam(nullptr);
  // Kept so the customer's next order can start from this address.
  const auto phone_key = in.customer_phone ? customer_phone_key(*in.customer_phone) : std::nullopt;

  return db.transaction([&] {
    const auto shift = shifts::ShiftRepository(db).current(store.id);
    if (!shift) {
      throw records::conflict("NO_OPEN_SHIFT",
                              "Não há turno aberto. Abra um turno antes de lançar pedidos.");
    }
    // Counting inside the transaction ties the number to the open shift it belongs to; orders of
    // every status are counted.
    const auto count = db.query_one(
        "SELECT COUNT(*) FROM orders WHERE shift_id = ? AND source = 'MANUAL'", {shift->id});
    // COUNT(*) always returns a row; with two manual orders already in the shift the new one is
    // "M3".
    const std::string display_id = "M" + std::to_string(count->integer(0) + 1);
    std::string id = new_record_id();
    // Source, status and fulfilment are fixed in the SQL; the parameters below must stay in the
    // same order as the remaining columns.
    db.execute(
        "INSERT INTO orders (id, store_id, shift_id, display_id, source, status, fulfillment,"
        " street_name, street_number, complement, neighborhood, postal_code, reference, latitude,"
        " longitude, coordinate_source, distance_meters, customer_name, customer_phone,"
        " customer_phone_digits, customer_phone_tail, amount_to_collect_cents, payment_method,"
        " change_for_cents, has_drink, created_at, delivery_due_at, delivery_fee_cents,"
        " fee_set_manually_at)"
        " VALUES (?, ?, ?, ?, 'MANUAL', 'PENDING', 'OWN_DELIVERY', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id,
         store.id,
         shift->id,
         display_id,
         in.street_name,
         in.street_number,
         storage::nullable(in.complement),
         in.neighborhood,
         storage::nullable(in.postal_code),
         storage::nullable(in.reference),
         point ? storage::SqlParam(point->latitude) : nullptr,
         point ? storage::SqlParam(point->longitude) : nullptr,
         source,
         distance ? storage::SqlParam(std::llround(*distance)) : nullptr,
         storage::nullable(in.customer_name),
         storage::nullable(in.customer_phone),
         phone_key ? storage::SqlParam(phone_key->digits) : nullptr,
         phone_key ? storage::SqlParam(phone_key->tail) : nullptr,
         storage::nullable(in.amount_to_collect_cents),
         storage::nullable(in.payment_method),
         storage::nullable(in.change_for_cents),
         std::int64_t{in.has_drink},
         now_ms,
         due,
         storage::nullable(fee.fee_cents),
         fee.set_by_hand ? storage::SqlParam(now_ms) : nullptr});
    // fee_set_manually_at was set only for a fee typed by hand; a previewed fee or a band fee
    // leaves it null.
    return id;
  });
}

}  // namespace zumbra::orders
