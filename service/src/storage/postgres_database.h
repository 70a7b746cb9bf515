#pragma once

#include <string>

#include "storage/database.h"

struct pg_conn;

namespace zumbra::storage {

// The server engine, over libpq; every value is sent as a text parameter and
// PostgreSQL infers its type from where it is used.
class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& connection_url);
  ~PostgresDatabase() override;

  std::string_view engine_name() const override { return "postgresql"; }

 protected:
  std::int64_t run_execute(std::string_view sql, const SqlParams& params) override;
  Rows run_query(std::string_view sql, const SqlParams& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;

 private:
  Rows run(std::string_view sql, const SqlParams& params, std::int64_t* changes);
  // Opens the connection afresh after the server dropped it; throws when
  // the server is still unreachable.
  void reconnect();

  pg_conn* conn_ = nullptr;
  bool in_transaction_ = false;
};

}  // namespace zumbra::storage
