#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "storage/database.h"

namespace zumbra::records {

// Walks a row's columns in SELECT order, so readers list fields once, in the order they query them.
class ColumnReader {
 public:
  explicit ColumnReader(const storage::Row& row, std::size_t start = 0) : row_(row), next_(start) {}

  const std::string& text() { return row_.text(next_++); }
  nlohmann::json text_or_null();
  std::optional<std::string> optional_text() { return row_.optional_text(next_++); }
  std::int64_t integer() { return row_.integer(next_++); }
  std::optional<std::int64_t> optional_integer() { return row_.optional_integer(next_++); }
  nlohmann::json real_or_null();
  bool boolean() { return row_.boolean(next_++); }
  nlohmann::json instant();  // ISO text or null
  nlohmann::json money();    // reais or null

 private:
  const storage::Row& row_;
  std::size_t next_;
};

}  // namespace zumbra::records
