#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zumbra::storage {

using SqlParam = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlParam>;

// The value, or SQL NULL when there is none.
template <class T>
SqlParam nullable(const std::optional<T>& value) {
  if (value) return SqlParam(*value);
  return nullptr;
}

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A unique, foreign-key or check constraint refused the write.
class ConstraintError : public StorageError {
 public:
  using StorageError::StorageError;
};

// One result row. Both engines hand values over as text (or null), so the
// readers below behave the same whichever engine produced them.
class Row {
 public:
  explicit Row(std::vector<std::optional<std::string>> values) : values_(std::move(values)) {}

  std::size_t size() const { return values_.size(); }
  bool is_null(std::size_t column) const;
  const std::string& text(std::size_t column) const;
  std::optional<std::string> optional_text(std::size_t column) const;
  std::int64_t integer(std::size_t column) const;
  std::optional<std::int64_t> optional_integer(std::size_t column) const;
  double real(std::size_t column) const;
  std::optional<double> optional_real(std::size_t column) const;
  bool boolean(std::size_t column) const { return integer(column) != 0; }

 private:
  const std::optional<std::string>& at(std::size_t column) const;
  std::vector<std::optional<std::string>> values_;
};

using Rows = std::vector<Row>;

}  // namespace zumbra::storage
