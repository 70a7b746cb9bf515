/*
 * Reads marketplace_orders rows into IntakeRecord values, finds them by our id, by external id or
 * as the store's held list, and moves them between states. kSelect names the columns in the exact
 * order read_intake reads them. claim_intake changes a state only if the row is still in the
 * expected one, so callers can tell whether they won a race.
 */
#include "marketplace/intake_record.h"

#include "common/ids.h"
#include "http/api_error.h"

namespace zumbra::marketplace {
namespace {

// The trailing space lets callers append a WHERE clause directly. merchant_id is stored but not
// selected here.
constexpr std::string_view kSelect =
    "SELECT id, store_id, external_order_id, merchant_name, display_id, fulfillment, street_name,"
    " street_number, complement, neighborhood, postal_code, reference, latitude, longitude,"
    " customer_name, customer_phone, amount_to_collect_cents, payment_method, change_for_cents,"
    " has_drink, delivery_code, is_test, created_at, received_at, delivery_due_at,"
    " scheduled_delivery_at, release_at, ifood_confirmed_at, cancellation_requested_at,"
    " held_reason, state, order_id FROM marketplace_orders ";

IntakeRecord read_intake(const storage::Row& row) {
  // Columns are read by position, so adding, removing or reordering a column means changing
  // kSelect and this function together.
  std::size_t c = 0;
  IntakeRecord r;
  r.id = row.text(c++);
  r.store_id = row.text(c++);
  r.external_id = row.text(c++);
  r.merchant_name = row.optional_text(c++);
  r.display_id = row.optional_text(c++);
  r.fulfillment = row.text(c++);
  r.street_name = row.text(c++);
  r.street_number = row.text(c++);
  r.complement = row.optional_text(c++);
  r.neighborhood = row.text(c++);
  r.postal_code = row.optional_text(c++);
  r.reference = row.optional_text(c++);
  r.latitude = row.optional_real(c++);
  r.longitude = row.optional_real(c++);
  r.customer_name = row.optional_text(c++);
  r.customer_phone = row.optional_text(c++);
  r.amount_to_collect_cents = row.optional_integer(c++);
  r.payment_method = row.optional_text(c++);
  r.change_for_cents = row.optional_integer(c++);
  r.has_drink = row.boolean(c++);
  r.delivery_code = row.optional_text(c++);
  r.is_test = row.boolean(c++);
  r.created_at = row.integer(c++);
  r.received_at = row.integer(c++);
  r.delivery_due_at = row.optional_integer(c++);
  r.scheduled_delivery_at = row.optional_integer(c++);
  r.release_at = row.optional_integer(c++);
  r.confirmed_at = row.optional_integer(c++);
  r.cancellation_requested_at = row.optional_integer(c++);
  const auto reason = row.optional_text(c++);
  // A stored reason that parse_reason does not know is read as no reason.
  r.held_reason = reason ? parse_reason(*reason) : std::nullopt;
  // A state name that is not known is read as HELD.
  r.state = parse_intake_state(row.text(c++)).value_or(IntakeState::kHeld);
  r.order_id = row.optional_text(c++);
  return r;
}

}  // namespace

std::string_view intake_state_name(IntakeState state) {
  switch (state) {
    case IntakeState::kHeld:
      return "HELD";
    case IntakeState::kInShift:
      return "IN_SHIFT";
    case IntakeState::kDiscarded:
      return "DISCARDED";
    case IntakeState::kExpired:
      return "EXPIRED";
    case IntakeState::kCancelled:
      return "CANCELLED";
    case IntakeState::kConcluded:
      return "CONCLUDED";
  }
  // Reached only for a value outside the named enumerators.
  return "HELD";
}

std::optional<IntakeRecord> find_intake(storage::Database& db, const std::string& store_id,
                                        const std::string& id) {
  // An id not in record-id form returns nullopt without a query.
  if (!is_record_id(id)) return std::nullopt;
  const auto row =
      db.query_one(std::string(kSelect) + "WHERE id = ? AND store_id = ?", {id, store_id});
  if (!row) return std::nullopt;
  return read_intake(*row);
}

// External ids are not checked for form; they are passed to the query as they come.
std::optional<IntakeRecord> find_intake_by_external_id(storage::Database& db,
                                                       const std::string& store_id,
                                                       const std::string& external_id) {
  const auto row =
      db.query_one(std::string(kSelect) + "WHERE store_id = ? AND external_order_id = ?",
                   {store_id, external_id});
  if (!row) return std::nullopt;
  return read_intake(*row);
}

std::vector<IntakeRecord> held_intakes(storage::Database& db, const std::string& store_id) {
  std::vector<IntakeRecord> held;
  // Oldest first; the id breaks ties between equal arrival times.
  for (const auto& row : db.query(std::string(kSelect) + "WHERE store_id = ? AND state = 'HELD'"
                                                         " ORDER BY received_at, id",
                                  {store_id})) {
    held.push_back(read_intake(row));
  }
  return held;
}

IntakeRecord require_intake(storage::Database& db, const std::string& store_id,
                            const std::string& id) {
  auto record = find_intake(db, store_id, id);
  if (!record) {
    throw http::ApiError(404, "HELD_ORDER_NOT_FOUND", "Pedido em espera não encontrado.");
  }
  return *record;
}

bool claim_intake(storage::Database& db, const std::string& id, IntakeState from, IntakeState to,
                  std::int64_t now_ms) {
  // An order that will never be worked here keeps no customer data; one entering the shift hands
  // it over to its shift order (enter_shift).
  const std::string_view forget = to == IntakeState::kInShift
                                      ? ""
                                      : ", customer_name = NULL, customer_phone = NULL,"
                                        " delivery_code = NULL";
  // The WHERE state = from clause makes this a compare-and-set. It returns true only when exactly
  // one row moved. If another transaction changed the state first, or from is wrong, zero rows
  // match and the result is false.
  return db.execute("UPDATE marketplace_orders SET state = ?, state_changed_at = ?" +
                        std::string(forget) + " WHERE id = ? AND state = ?",
                    {std::string(intake_state_name(to)), now_ms, id,
                     std::string(intake_state_name(from))}) == 1;
}

}  // namespace zumbra::marketplace
