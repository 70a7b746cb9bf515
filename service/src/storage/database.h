#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// The one door to stored data. Statements are written in portable SQL with
// `?` placeholders; values always travel as bound parameters.
namespace zumbra::storage {

using SqlParam = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlParam>;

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

// Every call is serialised on one connection; a transaction holds the
// connection for its whole length, and transactions opened inside it join it.
class Database {
 public:
  virtual ~Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Returns the number of rows changed.
  std::int64_t execute(std::string_view sql, const SqlParams& params = {});
  Rows query(std::string_view sql, const SqlParams& params = {});
  std::optional<Row> query_one(std::string_view sql, const SqlParams& params = {});

  template <typename Work>
  auto transaction(Work&& work) -> decltype(work()) {
    std::lock_guard lock(mutex_);
    const bool outermost = depth_ == 0;
    if (outermost) begin();
    ++depth_;
    DepthGuard guard{depth_};
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        if (outermost) commit();
      } else {
        auto result = work();
        if (outermost) commit();
        return result;
      }
    } catch (...) {
      if (outermost) rollback_quietly();
      throw;
    }
  }

  virtual std::string_view engine_name() const = 0;

 protected:
  Database() = default;

  virtual std::int64_t run_execute(std::string_view sql, const SqlParams& params) = 0;
  virtual Rows run_query(std::string_view sql, const SqlParams& params) = 0;
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

 private:
  struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
  };
  void rollback_quietly() noexcept;

  std::recursive_mutex mutex_;
  int depth_ = 0;
};

}  // namespace zumbra::storage
