/*
 * Each reader takes the next column and advances the cursor once, whether the value is null or
 * not, so absent values become JSON null.
 */
#include "records/column_reader.h"

#include "money/cents.h"
#include "records/iso_time.h"

namespace zumbra::records {

nlohmann::json ColumnReader::text_or_null() {
  const auto value = row_.optional_text(next_++);
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json ColumnReader::real_or_null() {
  const auto value = row_.optional_real(next_++);
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// The column holds epoch milliseconds, turned into ISO text by iso_or_null.
nlohmann::json ColumnReader::instant() {
  return iso_or_null(row_.optional_integer(next_++));
}

nlohmann::json ColumnReader::money() {
  return money::reais_or_null(row_.optional_integer(next_++));
}

}  // namespace zumbra::records
