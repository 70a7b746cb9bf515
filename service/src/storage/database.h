#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "storage/connection_pool.h"
#include "storage/rows.h"

// The one door to stored data. Statements are written in portable SQL with
// `?` placeholders; values always travel as bound parameters.
namespace zumbra::storage {

// Writes go through one connection, one transaction after another, as they always have: a write
// transaction holds it for its whole length. Reads outside a transaction take any free read
// connection and see everything committed. A transaction (of either kind) opened inside another
// on the same thread joins it.
class Database {
 public:
  virtual ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Returns the number of rows changed.
  std::int64_t execute(std::string_view sql, const SqlParams& params = {});
  Rows query(std::string_view sql, const SqlParams& params = {});
  std::optional<Row> query_one(std::string_view sql, const SqlParams& params = {});

  // Everything `work` does commits together or not at all.
  template <typename Work>
  auto transaction(Work&& work) -> decltype(work()) {
    return run_in(kWrites, std::forward<Work>(work));
  }

  // Several reads that must agree with one another: they see one snapshot of committed data,
  // beside the writes rather than behind them. Writing inside one is a programming error.
  template <typename Work>
  auto read_transaction(Work&& work) -> decltype(work()) {
    return run_in(kReadsOnly, std::forward<Work>(work));
  }

  // A migration changed the schema: statements are prepared afresh on every connection.
  void schema_changed();

  virtual std::string_view engine_name() const = 0;

 protected:
  explicit Database(std::unique_ptr<ConnectionPool> pool);

 private:
  static constexpr bool kWrites = true;
  static constexpr bool kReadsOnly = false;

  // A transaction on the calling thread: begun on a leased connection when it is the outermost,
  // joined otherwise; rolled back unless committed.
  class Scope {
   public:
    Scope(Database& db, bool writes);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void commit();

   private:
    Database& db_;
    std::optional<ConnectionPool::Lease> lease_;  // empty when this joined an enclosing one
    bool committed_ = false;
  };

  template <typename Work>
  auto run_in(bool writes, Work&& work) -> decltype(work()) {
    Scope scope(*this, writes);
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      scope.commit();
    } else {
      auto result = work();
      scope.commit();
      return result;
    }
  }

  // The connection of the calling thread's transaction on this database, if it has one; throws
  // when it reads only and `writes` is asked for.
  Connection* joined(bool writes) const;

  std::unique_ptr<ConnectionPool> pool_;
};

}  // namespace zumbra::storage
