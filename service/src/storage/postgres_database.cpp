#include "storage/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>

#include "storage/placeholders.h"

namespace zumbra::storage {
namespace {

constexpr const char* kSessionSetup = "SET TIME ZONE 'UTC'";

struct ResultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

void ignore_notice(void*, const char*) {}

bool succeeded(const PGresult* result) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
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

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& connection_url) {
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
  run(kSessionSetup, {}, nullptr);
}

PostgresDatabase::~PostgresDatabase() {
  PQfinish(conn_);
}

Rows PostgresDatabase::run(std::string_view sql, const SqlParams& params, std::int64_t* changes) {
  const std::string numbered = to_numbered_placeholders(sql);
  std::vector<std::optional<std::string>> texts;
  texts.reserve(params.size());
  for (const auto& param : params) texts.push_back(as_text(param));
  std::vector<const char*> values;
  values.reserve(texts.size());
  for (const auto& text : texts) values.push_back(text ? text->c_str() : nullptr);

  auto execute = [&] {
    return Result(PQexecParams(conn_, numbered.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  };
  Result result = execute();
  if (!succeeded(result.get()) && PQstatus(conn_) == CONNECTION_BAD) {
    // The server went away (restart, terminated backend). Outside a
    // transaction the statement is simply sent again on a fresh connection;
    // inside one, the work done so far is gone, so the transaction fails and
    // the next one starts on the fresh connection.
    const bool was_in_transaction = in_transaction_;
    reconnect();
    if (was_in_transaction) {
      throw StorageError("a conexão com o PostgreSQL caiu no meio da transação");
    }
    result = execute();
  }
  if (!succeeded(result.get())) {
    const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    // The primary text only: the detail line may quote the values involved.
    const char* primary =
        result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary != nullptr ? primary : PQerrorMessage(conn_);
    if (state != nullptr && state[0] == '2' && state[1] == '3') throw ConstraintError(message);
    throw StorageError(message);
  }

  Rows rows;
  const int row_count = PQntuples(result.get());
  const int columns = PQnfields(result.get());
  rows.reserve(row_count);
  for (int r = 0; r < row_count; ++r) {
    std::vector<std::optional<std::string>> row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        row.emplace_back(std::nullopt);
      } else {
        row.emplace_back(
            std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
      }
    }
    rows.emplace_back(std::move(row));
  }
  if (changes != nullptr) {
    const char* tuples = PQcmdTuples(result.get());
    std::int64_t count = 0;
    std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), count);
    *changes = count;
  }
  return rows;
}

std::int64_t PostgresDatabase::run_execute(std::string_view sql, const SqlParams& params) {
  std::int64_t changes = 0;
  run(sql, params, &changes);
  return changes;
}

Rows PostgresDatabase::run_query(std::string_view sql, const SqlParams& params) {
  return run(sql, params, nullptr);
}

void PostgresDatabase::begin() {
  run("BEGIN", {}, nullptr);
  in_transaction_ = true;
}

// A failed COMMIT ends the transaction on the server just as a ROLLBACK does.
void PostgresDatabase::commit() {
  try {
    run("COMMIT", {}, nullptr);
  } catch (...) {
    in_transaction_ = false;
    throw;
  }
  in_transaction_ = false;
}

void PostgresDatabase::rollback() {
  in_transaction_ = false;
  run("ROLLBACK", {}, nullptr);
}

void PostgresDatabase::reconnect() {
  in_transaction_ = false;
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
