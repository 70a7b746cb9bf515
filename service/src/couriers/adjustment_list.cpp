/*
 * Stores courier pay adjustments for a shift and reads them back as JSON. Both the insert path and
 * the list path go through one shared SELECT and one row-to-JSON mapper, so the shape of a created
 * adjustment matches the list entries.
 */
#include "couriers/adjustment_list.h"

#include <stdexcept>

#include "money/cents.h"
#include "records/iso_time.h"

namespace zumbra::couriers {
namespace {

// The LEFT JOIN keeps adjustments whose author is unset or has no user row, with the name column
// NULL; the column order here is the order the mapper reads by index.
constexpr std::string_view kSelectAdjustments =
    "SELECT a.id, a.motoboy_id, a.amount_cents, a.note, a.created_at, u.name"
    " FROM courier_adjustments a LEFT JOIN users u ON u.id = a.created_by";

nlohmann::json adjustment_json(const storage::Row& row) {
  // The amount is stored in cents and goes out through money::reais; createdAt is turned from
  // epoch milliseconds into ISO UTC text.
  nlohmann::json adjustment = {{"id", row.text(0)},
                               {"motoboyId", row.text(1)},
                               {"amount", money::reais(row.integer(2))},
                               {"note", row.text(3)},
                               {"createdAt", records::iso_utc(row.integer(4))}};
  if (const auto author = row.optional_text(5)) adjustment["createdByName"] = *author;
  return adjustment;
}

}  // namespace

nlohmann::json insert_adjustment(storage::Database& db, const NewAdjustment& adjustment) {
  db.execute(
      "INSERT INTO courier_adjustments (id, shift_id, motoboy_id, amount_cents, note, created_at,"
      " created_by) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {adjustment.id, adjustment.shift_id, adjustment.motoboy_id, adjustment.amount_cents,
       adjustment.note, adjustment.created_at, adjustment.created_by});
  // Reads the row back through the same join so the answer carries the author's name, which the
  // insert alone does not have.
  const auto row =
      db.query_one(std::string(kSelectAdjustments) + " WHERE a.id = ?", {adjustment.id});
  // Read back in the same transaction: only a broken storage could lose it.
  if (!row) throw std::runtime_error("adjustment missing right after its insert");
  return adjustment_json(*row);
}

nlohmann::json shift_adjustments(storage::Database& db, const std::string& shift_id) {
  nlohmann::json list = nlohmann::json::array();
  // Sorting by id after created_at keeps adjustments entered in the same millisecond in a stable
  // order.
  for (const auto& row : db.query(
           std::string(kSelectAdjustments) + " WHERE a.shift_id = ? ORDER BY a.created_at, a.id",
           {shift_id})) {
    list.push_back(adjustment_json(row));
  }
  return list;
}

}  // namespace zumbra::couriers
