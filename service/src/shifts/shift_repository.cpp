/*
 * Reads and creates rows of `shifts`, always filtered by the caller's store, so another store's
 * shift id behaves as unknown. find underlies require, which adds the 404, and require_open, which
 * adds the 409. Opening guards against two open shifts twice: a check for the friendly error, then
 * the unique index as the final word.
 */
#include "shifts/shift_repository.h"

#include "common/ids.h"
#include "http/api_error.h"
#include "records/iso_time.h"
#include "records/request_fields.h"

namespace zumbra::shifts {
namespace {

// The trailing space lets a WHERE clause be appended directly. The column order matches the
// indexes read_shift uses.
constexpr std::string_view kColumns = "SELECT id, status, opened_at, closed_at FROM shifts ";

Shift read_shift(const storage::Row& row) {
  // closed_at is NULL while the shift is open and becomes nullopt.
  return {row.text(0), row.text(1), row.integer(2), row.optional_integer(3)};
}

http::ApiError already_open() {
  return records::conflict("SHIFT_ALREADY_OPEN",
                           "Já existe um turno aberto nesta loja. Atualize a tela para vê-lo.");
}

}  // namespace

nlohmann::json shift_to_json(const Shift& shift) {
  return {{"id", shift.id},
          {"status", shift.status},
          {"openedAt", records::iso_utc(shift.opened_at)},
          {"closedAt", records::iso_or_null(shift.closed_at)}};
}

std::optional<Shift> ShiftRepository::current(const std::string& store_id) const {
  // The partial unique index on open shifts keeps this to at most one row.
  const auto row =
      db_.query_one(std::string(kColumns) + "WHERE store_id = ? AND status = 'OPEN'", {store_id});
  if (!row) return std::nullopt;
  return read_shift(*row);
}

std::optional<Shift> ShiftRepository::find(const std::string& store_id,
                                           const std::string& shift_id) const {
  // An id that is not shaped like a record id returns nullopt without a query, so it gets the same
  // 404 as an unknown one.
  if (!is_record_id(shift_id)) return std::nullopt;
  const auto row =
      db_.query_one(std::string(kColumns) + "WHERE id = ? AND store_id = ?", {shift_id, store_id});
  if (!row) return std::nullopt;
  return read_shift(*row);
}

Shift ShiftRepository::require(const std::string& store_id, const std::string& shift_id) const {
  auto shift = find(store_id, shift_id);
  if (!shift) throw http::ApiError(404, "SHIFT_NOT_FOUND", "Turno não encontrado.");
  return *shift;
}

Shift ShiftRepository::require_open(const std::string& store_id,
                                    const std::string& shift_id) const {
  Shift shift = require(store_id, shift_id);
  if (!shift.is_open()) {
    throw records::conflict("SHIFT_CLOSED", "Este turno já foi fechado e não aceita alterações.");
  }
  return shift;
}

Shift ShiftRepository::open(const std::string& store_id, std::int64_t now_ms) const {
  return db_.transaction([&] {
    // Inside the transaction, the usual case of an already open shift gets the 409 before any
    // insert.
    if (current(store_id)) throw already_open();
    Shift shift{new_record_id(), "OPEN", now_ms, std::nullopt};
    try {
      db_.execute("INSERT INTO shifts (id, store_id, status, opened_at) VALUES (?, ?, 'OPEN', ?)",
                  {shift.id, store_id, now_ms});
    } catch (const storage::ConstraintError&) {
      throw already_open();
    }
    return shift;
  });
}

}  // namespace zumbra::shifts
