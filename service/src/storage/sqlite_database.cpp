#include "storage/sqlite_database.h"

#include <sqlite3.h>

#include <memory>

namespace zumbra::storage {
namespace {

[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
  std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
  if ((code & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(message);
  throw StorageError(message);
}

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

void bind_all(sqlite3* db, sqlite3_stmt* statement, const SqlParams& params) {
  if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size())) {
    throw StorageError("placeholder count does not match the parameters given");
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    const int code = std::visit(
        [&](const auto& value) -> int {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return sqlite3_bind_null(statement, index);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return sqlite3_bind_int64(statement, index, value);
          } else if constexpr (std::is_same_v<T, double>) {
            return sqlite3_bind_double(statement, index, value);
          } else {
            return sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT);
          }
        },
        params[i]);
    if (code != SQLITE_OK) fail(db, code, "bind");
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  const int code =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    std::string message = "não foi possível abrir o banco " + file.string();
    if (db_ != nullptr) message += ": " + std::string(sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError(message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
  exec_plain("PRAGMA journal_mode=WAL");
  exec_plain("PRAGMA foreign_keys=ON");
  // Every commit reaches the disk before it is answered: a power cut in the middle of an
  // evening must not take back a delivery the cashier already saw confirmed. Writes are a
  // few per second at most, so the extra sync costs nothing a user notices.
  exec_plain("PRAGMA synchronous=FULL");
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close_v2(db_);
}

void SqliteDatabase::exec_plain(const char* sql) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(db_, code, sql);
}

Rows SqliteDatabase::run(std::string_view sql, const SqlParams& params, std::int64_t* changes) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
  Statement statement(raw);
  if (code != SQLITE_OK) fail(db_, code, "prepare");
  if (!statement) throw StorageError("empty statement");
  // One statement per call keeps every statement's parameters accountable.
  for (const char* p = tail; p != sql.data() + sql.size(); ++p) {
    if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r' && *p != ';') {
      throw StorageError("only one statement per call");
    }
  }
  bind_all(db_, statement.get(), params);

  Rows rows;
  const int columns = sqlite3_column_count(statement.get());
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::vector<std::optional<std::string>> values;
    values.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement.get(), c) == SQLITE_NULL) {
        values.emplace_back(std::nullopt);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
        values.emplace_back(std::string(text, sqlite3_column_bytes(statement.get(), c)));
      }
    }
    rows.emplace_back(std::move(values));
  }
  if (code != SQLITE_DONE) fail(db_, code, "step");
  if (changes != nullptr) *changes = sqlite3_changes64(db_);
  return rows;
}

std::int64_t SqliteDatabase::run_execute(std::string_view sql, const SqlParams& params) {
  std::int64_t changes = 0;
  run(sql, params, &changes);
  return changes;
}

Rows SqliteDatabase::run_query(std::string_view sql, const SqlParams& params) {
  return run(sql, params, nullptr);
}

void SqliteDatabase::begin() {
  exec_plain("BEGIN IMMEDIATE");
}
void SqliteDatabase::commit() {
  exec_plain("COMMIT");
}
void SqliteDatabase::rollback() {
  exec_plain("ROLLBACK");
}

}  // namespace zumbra::storage
