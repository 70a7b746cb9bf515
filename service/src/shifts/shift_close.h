#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "reports/shift_report.h"
#include "shifts/shift_repository.h"
#include "storage/database.h"

namespace zumbra::shifts {

// Closes the open shift and returns its final report; 409 while a delivery problem is open or a
// delivered order has no fee.
nlohmann::json close_shift(storage::Database& db, const std::string& store_id,
                           const std::string& shift_id, std::int64_t now_ms);

// What a shift's report is written from: the final report kept when the shift closed, or the
// records of an open one. Read in the caller's transaction; written after it, by
// shift_report_text.
struct ShiftReportSource {
  std::optional<std::string> kept;  // the closed shift's stored report
  reports::ReportInput live;
};
ShiftReportSource read_shift_report(storage::Database& db, const std::string& store_id,
                                    const Shift& shift);
std::string shift_report_text(const ShiftReportSource& source);

}  // namespace zumbra::shifts
