/*
 * Finds the store's latest manual order whose customer phone matches a typed phone and turns it
 * into prefill JSON for a new order. Matching uses the digits and the tail from
 * customer_phone_key, the same keys create_manual_order stores with each order.
 */
#include "orders/customer_lookup.h"

#include "orders/customer_phone.h"

namespace zumbra::orders {
namespace {

// Stored empty text is treated as absent, so it is left out of the answer instead of being sent as
// an empty field.
std::optional<std::string> unless_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<ReturningCustomer> find_returning_customer(storage::Database& db,
                                                         const std::string& store_id,
                                                         std::string_view typed_phone) {
  const auto key = customer_phone_key(typed_phone);
  // A phone that yields no key gives no match without a query. With stored digits 11987654321,
  // typed 987654321 matches the first LIKE and typed 5511987654321 matches the second.
  if (!key) return std::nullopt;
  // The index narrows to the store's manual orders sharing the last eight digits; of those, the
  // same number is the one whose digits end with the other's (area or country code aside). The
  // typed digits hold no LIKE wildcard.
  const auto row = db.query_one(
      "SELECT customer_name, street_name, street_number, neighborhood, postal_code, complement,"
      " reference FROM orders"
      " WHERE store_id = ? AND source = 'MANUAL' AND customer_phone_tail = ?"
      " AND (customer_phone_digits LIKE ? OR CAST(? AS TEXT) LIKE ('%' || customer_phone_digits))"
      " ORDER BY created_at DESC, id DESC LIMIT 1",
      {store_id, key->tail, "%" + key->digits, key->digits});
  // Of the matches, the newest by creation time, then by id, is the one returned.
  if (!row) return std::nullopt;
  // Street name and number are read as required text; every other field goes through unless_empty.
  return ReturningCustomer{unless_empty(row->optional_text(0)),
                           row->text(1),
                           row->text(2),
                           unless_empty(row->optional_text(3)),
                           unless_empty(row->optional_text(4)),
                           unless_empty(row->optional_text(5)),
                           unless_empty(row->optional_text(6))};
}

nlohmann::json returning_customer_json(const std::optional<ReturningCustomer>& customer) {
  // With no match the answer is only found: false, with no address.
  if (!customer) return {{"found", false}};
  nlohmann::json address = {{"streetName", customer->street_name},
                            {"streetNumber", customer->street_number}};
  // Optional address fields are left out when absent, whereas a missing customer name is sent as
  // null.
  const auto add = [&](const char* field, const std::optional<std::string>& value) {
    if (value) address[field] = *value;
  };
  add("neighborhood", customer->neighborhood);
  add("postalCode", customer->postal_code);
  add("complement", customer->complement);
  add("reference", customer->reference);
  return {{"found", true},
          {"customerName", customer->customer_name ? nlohmann::json(*customer->customer_name)
                                                   : nlohmann::json(nullptr)},
          {"address", std::move(address)}};
}

}  // namespace zumbra::orders
