#pragma once

#include <filesystem>

#include "storage/database.h"

struct sqlite3;

namespace zumbra::storage {

// The embedded engine: one file, write-ahead log, foreign keys enforced.
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase() override;

  std::string_view engine_name() const override { return "sqlite"; }

 protected:
  std::int64_t run_execute(std::string_view sql, const SqlParams& params) override;
  Rows run_query(std::string_view sql, const SqlParams& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;

 private:
  Rows run(std::string_view sql, const SqlParams& params, std::int64_t* changes);
  void exec_plain(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace zumbra::storage
