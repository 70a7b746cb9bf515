#pragma once

#include <string>
#include <vector>

#include "storage/connection.h"
#include "storage/statement_cache.h"

struct pg_conn;
struct pg_result;

namespace zumbra::storage {

// One session with the server, over libpq. Every value is sent as a text parameter and
// PostgreSQL infers its type from where it is used. A session the server dropped is opened
// again: a statement outside a transaction is sent again on it; a transaction in flight fails.
class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& connection_url);
  ~PostgresConnection() override;

  Rows run(std::string_view sql, const SqlParams& params, std::int64_t* changes) override;
  void begin(TransactionKind kind) override;
  void commit() override;
  void rollback() override;
  void forget_statements() override;

 private:
  struct Prepared {
    std::string name;
  };

  // The result of preparing (when the text is new here) and running the statement.
  pg_result* prepare_and_run(std::string_view sql, const std::vector<const char*>& values);
  void command(const char* sql);
  void reconnect();
  // Statements the server may still hold but this session no longer uses; dropped when the
  // session is not in a failed transaction.
  void drop_abandoned();

  pg_conn* conn_ = nullptr;
  bool in_transaction_ = false;
  StatementCache<Prepared> statements_;
  std::vector<std::string> abandoned_;
  std::uint64_t next_statement_ = 1;
};

}  // namespace zumbra::storage
