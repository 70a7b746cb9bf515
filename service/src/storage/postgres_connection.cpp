#include "storage/postgres_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "storage/placeholders.h"

namespace zumbra::storage {
namespace {

constexpr const char* kSessionSetup = "SET TIME ZONE 'UTC'";
constexpr std::size_t kStatementsKept = 256;

struct ResultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

void ignore_notice(void*, const char*) {}

bool succeeded(const PGresult* result) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string_view sql_state(const PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state != nullptr ? state : "";
}

// The statement no longer fits the schema it was prepared against (another instance migrated
// it: "cached plan must not change result type"), or the server no longer has it.
bool statement_went_stale(const PGresult* result) {
  const std::string_view state = sql_state(result);
  return state == "0A000" || state == "26000";
}

std::optional<std::string> as_text(const SqlParam& param) {
  return std::visit(
      [](const auto& value) -> std::optional<std::string> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(value);
        } else if constexpr (std::is_same_v<T, double>) {
          char buffer[64];
          const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
          return std::string(buffer, end);
        } else {
          return value;
        }
      },
      param);
}

Rows read_rows(const PGresult* result) {
  Rows rows;
  const int row_count = PQntuples(result);
  const int columns = PQnfields(result);
  rows.reserve(row_count);
  for (int r = 0; r < row_count; ++r) {
    std::vector<std::optional<std::string>> row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result, r, c)) {
        row.emplace_back(std::nullopt);
      } else {
        row.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
      }
    }
    rows.emplace_back(std::move(row));
  }
  return rows;
}

std::int64_t changed_rows(const PGresult* result) {
  const char* tuples = PQcmdTuples(const_cast<PGresult*>(result));
  std::int64_t count = 0;
  std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), count);
  return count;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& connection_url)
    : statements_(kStatementsKept) {
  conn_ = PQconnectdb(connection_url.c_str());
  if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
    // libpq's message names host and port, never the password.
    std::string message = "não foi possível conectar ao PostgreSQL";
    if (conn_ != nullptr) message += std::string(": ") + PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw StorageError(message);
  }
  PQsetNoticeProcessor(conn_, ignore_notice, nullptr);
  try {
    command(kSessionSetup);
  } catch (...) {
    PQfinish(conn_);
    throw;
  }
}

PostgresConnection::~PostgresConnection() {
  PQfinish(conn_);
}

PGresult* PostgresConnection::prepare_and_run(std::string_view sql,
                                              const std::vector<const char*>& values) {
  const Prepared* statement = statements_.find(sql);
  if (statement == nullptr) {
    Prepared fresh{"zs" + std::to_string(next_statement_++)};
    const std::string numbered = to_numbered_placeholders(sql);
    Result prepared(PQprepare(conn_, fresh.name.c_str(), numbered.c_str(), 0, nullptr));
    if (!succeeded(prepared.get())) return prepared.release();
    if (auto pushed_out = statements_.keep(std::string(sql), std::move(fresh))) {
      abandoned_.push_back(std::move(pushed_out->name));
    }
    statement = statements_.find(sql);
  }
  return PQexecPrepared(conn_, statement->name.c_str(), static_cast<int>(values.size()),
                        values.data(), nullptr, nullptr, 0);
}

Rows PostgresConnection::run(std::string_view sql, const SqlParams& params, std::int64_t* changes) {
  if (!abandoned_.empty()) drop_abandoned();
  std::vector<std::optional<std::string>> texts;
  texts.reserve(params.size());
  for (const auto& param : params) texts.push_back(as_text(param));
  std::vector<const char*> values;
  values.reserve(texts.size());
  for (const auto& text : texts) values.push_back(text ? text->c_str() : nullptr);

  bool sent_again = false;
  while (true) {
    Result result(prepare_and_run(sql, values));
    if (succeeded(result.get())) {
      if (changes != nullptr) *changes = changed_rows(result.get());
      return read_rows(result.get());
    }
    bool send_again = false;
    if (PQstatus(conn_) == CONNECTION_BAD) {
      // The server went away (restart, terminated backend). Outside a transaction the
      // statement is simply sent again on a fresh session; inside one, the work done so far is
      // gone, so the transaction fails and the next one starts on the fresh session.
      const bool was_in_transaction = in_transaction_;
      reconnect();
      if (was_in_transaction) {
        throw StorageError("a conexão com o PostgreSQL caiu no meio da transação");
      }
      send_again = true;
    } else if (statement_went_stale(result.get())) {
      if (auto stale = statements_.take(sql)) abandoned_.push_back(std::move(stale->name));
      send_again = !in_transaction_;
    }
    if (send_again && !sent_again) {
      sent_again = true;
      continue;
    }
    // The primary text only: the detail line may quote the values involved.
    const char* primary =
        result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary != nullptr ? primary : PQerrorMessage(conn_);
    if (sql_state(result.get()).starts_with("23")) throw ConstraintError(message);
    throw StorageError(message);
  }
}

void PostgresConnection::command(const char* sql) {
  Result result(PQexec(conn_, sql));
  if (!succeeded(result.get())) {
    throw StorageError(std::string(sql) + ": " + PQerrorMessage(conn_));
  }
}

void PostgresConnection::begin(TransactionKind kind) {
  // A read sees one snapshot from its first statement on, never half of a write.
  run(kind == TransactionKind::kWrite ? "BEGIN"
                                      : "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY",
      {}, nullptr);
  in_transaction_ = true;
}

// A failed COMMIT ends the transaction on the server just as a ROLLBACK does.
void PostgresConnection::commit() {
  try {
    run("COMMIT", {}, nullptr);
  } catch (...) {
    in_transaction_ = false;
    throw;
  }
  in_transaction_ = false;
}

void PostgresConnection::rollback() {
  in_transaction_ = false;
  run("ROLLBACK", {}, nullptr);
}

void PostgresConnection::forget_statements() {
  for (Prepared& statement : statements_.take_all()) {
    abandoned_.push_back(std::move(statement.name));
  }
}

void PostgresConnection::drop_abandoned() {
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
  for (const std::string& name : abandoned_) {
    // Gone already after a reconnect, which is as good.
    Result result(PQexec(conn_, ("DEALLOCATE " + name).c_str()));
  }
  abandoned_.clear();
}

void PostgresConnection::reconnect() {
  in_transaction_ = false;
  // The new session starts with no prepared statements.
  statements_.take_all();
  abandoned_.clear();
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK) {
    throw StorageError(std::string("não foi possível reconectar ao PostgreSQL: ") +
                       PQerrorMessage(conn_));
  }
  // Session settings do not survive the new backend.
  Result result(PQexec(conn_, kSessionSetup));
  if (!succeeded(result.get())) {
    throw StorageError(std::string("não foi possível preparar a sessão do PostgreSQL: ") +
                       PQerrorMessage(conn_));
  }
}

}  // namespace zumbra::storage
