/*
 * Reads typed values out of one result row whose columns arrive as optional text. Every reader
 * goes through the bounds-checked at. The plain readers throw StorageError on a null, while the
 * optional_ readers turn a null into nullopt before any parsing.
 */
#include "storage/rows.h"

#include <charconv>

namespace zumbra::storage {

const std::optional<std::string>& Row::at(std::size_t column) const {
  // An index equal to size() is already out of range, and nothing clamps it.
  if (column >= values_.size()) throw StorageError("column index out of range");
  return values_[column];
}

bool Row::is_null(std::size_t column) const {
  return !at(column).has_value();
}

const std::string& Row::text(std::size_t column) const {
  const auto& value = at(column);
  if (!value) throw StorageError("unexpected null column");
  return *value;
}

std::optional<std::string> Row::optional_text(std::size_t column) const {
  return at(column);
}

std::int64_t Row::integer(std::size_t column) const {
  const std::string& value = text(column);
  std::int64_t out = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  // The whole text must be consumed. "12" parses, while "12x", " 12" or "+12" throw, and a value
  // outside the int64 range reports an error too.
  if (error != std::errc() || end != value.data() + value.size()) {
    throw StorageError("column is not an integer");
  }
  return out;
}

std::optional<std::int64_t> Row::optional_integer(std::size_t column) const {
  // Checked first so that a null gives nullopt rather than the throw in text.
  if (is_null(column)) return std::nullopt;
  return integer(column);
}

double Row::real(std::size_t column) const {
  const std::string& value = text(column);
  double out = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
  if (error != std::errc() || end != value.data() + value.size()) {
    throw StorageError("column is not a number");
  }
  return out;
}

std::optional<double> Row::optional_real(std::size_t column) const {
  if (is_null(column)) return std::nullopt;
  return real(column);
}

}  // namespace zumbra::storage
