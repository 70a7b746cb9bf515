#pragma once

#include <filesystem>
#include <memory>

#include "storage/connection.h"
#include "storage/statement_cache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zumbra::storage {

// One connection to the database file. The write connection enforces foreign keys and syncs
// every commit; a read connection refuses to write.
class SqliteConnection final : public Connection {
 public:
  enum class Role { kWriter, kReader };

  SqliteConnection(const std::filesystem::path& file, Role role);
  ~SqliteConnection() override;

  Rows run(std::string_view sql, const SqlParams& params, std::int64_t* changes) override;
  void begin(TransactionKind kind) override;
  void commit() override;
  void rollback() override;
  void forget_statements() override;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  sqlite3_stmt* prepared(std::string_view sql);
  void exec_plain(const char* sql);

  sqlite3* db_ = nullptr;
  StatementCache<Statement> statements_;
};

}  // namespace zumbra::storage
