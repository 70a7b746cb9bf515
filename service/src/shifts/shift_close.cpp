/*
 * Closes a shift inside one write transaction: it confirms the shift is still open, refuses with a
 * 409 while problems, undispatched routes, undecided cancellation fees or missing fees remain,
 * then stores the summary and full report on the shift row. read_shift_report and
 * shift_report_text split a report request into reading and formatting. A closed shift's stored
 * report is reused, while an open shift's records are gathered live.
 */
#include "shifts/shift_close.h"

#include "records/request_fields.h"

namespace zumbra::shifts {

nlohmann::json close_shift(storage::Database& db, const std::string& store_id,
                           const std::string& shift_id, std::int64_t now_ms) {
  // Every check and the final UPDATE share one write transaction, so nothing counted here can
  // change before the close. Any throw rolls all of it back.
  return db.transaction([&] {
    ShiftRepository(db).require_open(store_id, shift_id);
    const auto problems = db.query_one(
        "SELECT COUNT(*) FROM delivery_problems WHERE shift_id = ? AND status = 'OPEN'",
        {shift_id});
    // COUNT(*) always yields one row, so query_one has a value here.
    if (problems->integer(0) > 0) {
      throw records::conflict("OPEN_DELIVERY_PROBLEMS",
                              "Há problemas de entrega em aberto. Resolva a volta dos motoboys "
                              "antes de fechar o turno.");
    }
    const auto waiting = db.query_one(
        "SELECT COUNT(*) FROM routes WHERE shift_id = ? AND status IN ('PENDING', 'ASSIGNED')",
        {shift_id});
    if (waiting->integer(0) > 0) {
      throw records::conflict("ROUTES_NOT_DISPATCHED",
                              "Há rotas que ainda não foram despachadas. Desfaça ou despache a "
                              "rota antes de fechar o turno.");
    }
    // Counts only cancellations made while a courier held the order, for which no fee decision was
    // taken, and that kNotAFailedTrip lets through.
    const auto undecided = db.query_one(
        "SELECT COUNT(*) FROM orders o WHERE o.shift_id = ? AND o.status = 'CANCELLED'"
        " AND o.cancelled_from_motoboy_id IS NOT NULL AND o.cancel_fee_decided = 0 AND " +
            std::string(reports::kNotAFailedTrip),
        {shift_id});
    if (undecided->integer(0) > 0) {
      throw records::conflict("CANCELLATION_FEES_UNDECIDED",
                              "Defina se a taxa das entregas canceladas em rota será paga antes "
                              "de fechar o turno.");
    }
    nlohmann::json report = reports::build_report(db, store_id, shift_id);
    int missing = 0;
    // The report is one object per courier; their missingFeeCount values add up. With counts 1 and
    // 2 the total is 3 and the message reads "Há 3 entregas"; exactly 1 takes the singular.
    for (const auto& courier : report) missing += courier.at("missingFeeCount").get<int>();
    if (missing > 0) {
      throw records::conflict("MISSING_FEES",
                              "Há " + std::to_string(missing) +
                                  (missing == 1 ? " entrega" : " entregas") +
                                  " sem taxa informada. Informe ou isente as taxas na "
                                  "Conferência antes de fechar o turno.");
    }
    nlohmann::json stored = reports::report_summary(report);
    // The stored document is the summary with the full report added under "report", the key that
    // shift_report_text and the closed list read.
    stored["report"] = report;
    // Only one close wins, whatever the instance that answers it.
    const auto closed = db.execute(
        "UPDATE shifts SET status = 'CLOSED', closed_at = ?, report_json = ? WHERE id = ? AND"
        " status = 'OPEN'",
        {now_ms, stored.dump(), shift_id});
    // The WHERE status = 'OPEN' guard means a shift that another connection closed first changes
    // no row. That gives 409 SHIFT_CLOSED and rolls back this attempt.
    if (closed == 0) {
      throw records::conflict("SHIFT_CLOSED", "Este turno já foi fechado.");
    }
    return report;
  });
}

ShiftReportSource read_shift_report(storage::Database& db, const std::string& store_id,
                                    const Shift& shift) {
  // Falls through to gathering live records for an open shift, and also for a closed one whose
  // report_json is NULL.
  if (!shift.is_open()) {
    const auto row = db.query_one("SELECT report_json FROM shifts WHERE id = ?", {shift.id});
    if (row && !row->is_null(0)) return {row->text(0), {}};
  }
  return {std::nullopt, reports::gather_report(db, store_id, shift.id)};
}

std::string shift_report_text(const ShiftReportSource& source) {
  // `kept` decides the path; `live` is only filled when nothing was kept.
  if (!source.kept) return reports::report_text(source.live);
  // Writes out only the "report" part, compact, and replaces invalid UTF-8 instead of throwing on
  // it.
  return nlohmann::json::parse(*source.kept)
      .at("report")
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zumbra::shifts
