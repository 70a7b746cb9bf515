/*
 * Keeps the lifecycle of cancellation requests sent to iFood in marketplace_cancellation_requests.
 * An open request is mirrored as a cancellation_requested_at mark on the marketplace order and on
 * its linked shift order. A request is inserted as SENDING. It then moves to WAITING when iFood
 * takes it, which sets the mark, or is deleted if sending failed. Later it becomes ACCEPTED or
 * DENIED, and a denial clears the mark. Functions that touch several rows wrap them in
 * db.transaction.
 */
#include "marketplace/cancellation_requests.h"

#include "common/ids.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

// An absent optional becomes SQL NULL, not an empty string.
storage::SqlParam text_or_null(const std::optional<std::string>& text) {
  return text ? storage::SqlParam(*text) : storage::SqlParam(nullptr);
}

// Sets or clears the mark on the marketplace order and on its shift order, if it has one.
void mark_order(storage::Database& db, const std::string& marketplace_order_id,
                const storage::SqlParam& requested_at) {
  db.execute("UPDATE marketplace_orders SET cancellation_requested_at = ? WHERE id = ?",
             {requested_at, marketplace_order_id});
  // When the marketplace order has no shift order, the subquery yields NULL. "id = NULL" then
  // matches no row, so this update changes nothing.
  db.execute(
      "UPDATE orders SET cancellation_requested_at = ? WHERE id ="
      " (SELECT order_id FROM marketplace_orders WHERE id = ?)",
      {requested_at, marketplace_order_id});
}

bool decide(storage::Database& db, const std::string& marketplace_order_id, std::string_view state,
            std::int64_t now_ms) {
  // Only open rows change, so a second decision on the same order returns false instead of
  // overwriting the first. A row still in SENDING can also be decided.
  return db.execute(
             "UPDATE marketplace_cancellation_requests SET state = ?, decided_at = ?"
             " WHERE marketplace_order_id = ? AND state IN ('SENDING', 'WAITING')",
             {std::string(state), now_ms, marketplace_order_id}) > 0;
}

}  // namespace

http::ApiError cancellation_already_requested() {
  return records::conflict("CANCELLATION_ALREADY_REQUESTED",
                           "Já existe uma solicitação de cancelamento aguardando o iFood.");
}

std::optional<std::string> open_cancellation_request(storage::Database& db,
                                                     const NewCancellationRequest& request,
                                                     std::int64_t now_ms) {
  return db.transaction([&]() -> std::optional<std::string> {
    // The check and the insert share the transaction, so a duplicate seen by this instance returns
    // nothing instead of throwing.
    if (open_cancellation_request_of(db, request.marketplace_order_id)) return std::nullopt;
    const std::string id = new_record_id();
    try {
      db.execute(
          "INSERT INTO marketplace_cancellation_requests (id, store_id, marketplace_order_id,"
          " cancellation_code, note, requested_at, requested_by, state)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, 'SENDING')",
          {id, request.store_id, request.marketplace_order_id, request.cancellation_code,
           text_or_null(request.note), now_ms, text_or_null(request.requested_by)});
    } catch (const storage::ConstraintError&) {
      throw cancellation_already_requested();
    }
    return id;
  });
}

bool cancellation_request_sent(storage::Database& db, const std::string& request_id,
                               std::int64_t now_ms) {
  return db.transaction([&] {
    const auto row = db.query_one(
        "SELECT marketplace_order_id FROM marketplace_cancellation_requests"
        " WHERE id = ? AND state = 'SENDING'",
        {request_id});
    // A row that was deleted or has already moved on is left alone, so a late confirmation cannot
    // bring back a dropped request or set the mark again.
    if (!row) return false;
    db.execute("UPDATE marketplace_cancellation_requests SET state = 'WAITING' WHERE id = ?",
               {request_id});
    // The mark records when iFood took the request, not requested_at.
    mark_order(db, row->text(0), now_ms);
    return true;
  });
}

void drop_unsent_cancellation_request(storage::Database& db, const std::string& request_id) {
  // Limited to SENDING, so this call never deletes a request that iFood already took.
  db.execute("DELETE FROM marketplace_cancellation_requests WHERE id = ? AND state = 'SENDING'",
             {request_id});
}

bool cancellation_accepted(storage::Database& db, const std::string& marketplace_order_id,
                           std::int64_t now_ms) {
  // An acceptance leaves the order's mark in place.
  return decide(db, marketplace_order_id, "ACCEPTED", now_ms);
}

bool cancellation_denied(storage::Database& db, const std::string& marketplace_order_id,
                         std::int64_t now_ms) {
  return db.transaction([&] {
    const bool was_open = decide(db, marketplace_order_id, "DENIED", now_ms);
    // Runs even when decide found no open request, so any leftover mark is cleared as well.
    mark_order(db, marketplace_order_id, nullptr);
    return was_open;
  });
}

std::optional<CancellationRequest> open_cancellation_request_of(
    storage::Database& db, const std::string& marketplace_order_id) {
  const auto row = db.query_one(
      "SELECT id, store_id, marketplace_order_id, cancellation_code, note, requested_at,"
      " requested_by, state, decided_at FROM marketplace_cancellation_requests"
      " WHERE marketplace_order_id = ? AND state IN ('SENDING', 'WAITING')",
      {marketplace_order_id});
  if (!row) return std::nullopt;
  // The field order follows the SELECT's column order. note, requested_by and decided_at may be
  // NULL.
  return CancellationRequest{
      row->text(0),          row->text(1),          row->text(2),
      row->text(3),          row->optional_text(4), row->integer(5),
      row->optional_text(6), row->text(7),          row->optional_integer(8)};
}

}  // namespace zumbra::marketplace
