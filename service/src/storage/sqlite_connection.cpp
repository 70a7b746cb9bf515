#include "storage/sqlite_connection.h"

#include <sqlite3.h>

#include <array>
#include <charconv>

namespace zumbra::storage {
namespace {

constexpr std::size_t kStatementsKept = 256;

[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
  std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
  if ((code & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(message);
  throw StorageError(message);
}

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

// The decimal text SQLite itself would give for an integer, written here: asking SQLite for
// the text makes it convert in a buffer it allocates, for every integer of every row read.
std::string integer_text(std::int64_t value) {
  std::array<char, 24> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return {digits.data(), written.ptr};
}

// A kept statement is left reset with nothing bound, however its run ended: a statement left
// mid-way would hold its read snapshot open.
class ResetWhenDone {
 public:
  explicit ResetWhenDone(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetWhenDone() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetWhenDone(const ResetWhenDone&) = delete;
  ResetWhenDone& operator=(const ResetWhenDone&) = delete;

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

void SqliteConnection::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Role role)
    : statements_(kStatementsKept) {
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
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    if (role == Role::kReader) {
      exec_plain("PRAGMA query_only=ON");
      return;
    }
    // Readers read the write-ahead log beside the writer instead of waiting for it.
    exec_plain("PRAGMA journal_mode=WAL");
    exec_plain("PRAGMA foreign_keys=ON");
    // Every commit reaches the disk before it is answered: a power cut in the middle of an
    // evening must not take back a delivery the cashier already saw confirmed. Writes are a
    // few per second at most, so the extra sync costs nothing a user notices.
    exec_plain("PRAGMA synchronous=FULL");
  } catch (...) {
    sqlite3_close_v2(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  statements_.take_all();  // finalized before the connection closes
  sqlite3_close_v2(db_);
}

void SqliteConnection::exec_plain(const char* sql) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(db_, code, sql);
}

sqlite3_stmt* SqliteConnection::prepared(std::string_view sql) {
  if (Statement* kept = statements_.find(sql)) return kept->get();
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, &tail);
  Statement statement(raw);
  if (code != SQLITE_OK) fail(db_, code, "prepare");
  if (!statement) throw StorageError("empty statement");
  // One statement per call keeps every statement's parameters accountable.
  for (const char* p = tail; p != sql.data() + sql.size(); ++p) {
    if (*p != ' ' && *p != '\n' && *p != '\t' && *p != '\r' && *p != ';') {
      throw StorageError("only one statement per call");
    }
  }
  statements_.keep(std::string(sql), std::move(statement));
  return raw;
}

Rows SqliteConnection::run(std::string_view sql, const SqlParams& params, std::int64_t* changes) {
  sqlite3_stmt* statement = prepared(sql);
  const ResetWhenDone reset(statement);
  bind_all(db_, statement, params);

  Rows rows;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    // Counted after the step: a statement kept from before a schema change is prepared again
    // by its first step, with the columns the table has now.
    const int columns = sqlite3_column_count(statement);
    std::vector<std::optional<std::string>> values;
    values.reserve(columns);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_NULL:
          values.emplace_back(std::nullopt);
          break;
        case SQLITE_INTEGER:
          values.emplace_back(integer_text(sqlite3_column_int64(statement, c)));
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          values.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
        }
      }
    }
    rows.emplace_back(std::move(values));
  }
  if (code != SQLITE_DONE) fail(db_, code, "step");
  if (changes != nullptr) *changes = sqlite3_changes64(db_);
  return rows;
}

// Kept prepared like any other statement: a read of a few rows costs hardly more than parsing
// its BEGIN and COMMIT would.
void SqliteConnection::begin(TransactionKind kind) {
  // A write takes the file's write lock at once; a read takes its snapshot at its first read.
  run(kind == TransactionKind::kWrite ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED", {}, nullptr);
}

void SqliteConnection::commit() {
  run("COMMIT", {}, nullptr);
}

void SqliteConnection::rollback() {
  run("ROLLBACK", {}, nullptr);
}

void SqliteConnection::forget_statements() {
  statements_.take_all();
}

}  // namespace zumbra::storage
