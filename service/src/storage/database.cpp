/*
 * Sends each statement to the right connection. If the calling thread already has a transaction on
 * this database, it uses that transaction's connection; otherwise execute leases the writer and
 * query a reader, each for the single statement. Scope begins a transaction only when it is the
 * outermost, records it in a thread-local list so inner calls join it, and rolls back on
 * destruction unless commit succeeded.
 */
#include "storage/database.h"

#include <algorithm>

namespace zumbra::storage {
namespace {

// The transactions open on this thread, one per database at most (inner ones join it).
struct OpenTransaction {
  const Database* db;
  Connection* connection;
  bool writes;
};
// thread_local, so threads never see one another's transactions. A vector, since one thread may
// hold transactions on several databases.
thread_local std::vector<OpenTransaction> open_transactions;

}  // namespace

Database::Database(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {}

Database::~Database() = default;

Connection* Database::joined(bool writes) const {
  for (const OpenTransaction& open : open_transactions) {
    if (open.db != this) continue;
    // A read asked inside a write transaction uses the writer connection and so sees that
    // transaction's uncommitted changes; a write asked inside a read transaction is refused.
    if (writes && !open.writes) {
      throw StorageError("escrita dentro de uma transação só de leitura");
    }
    return open.connection;
  }
  return nullptr;
}

std::int64_t Database::execute(std::string_view sql, const SqlParams& params) {
  std::int64_t changes = 0;
  if (Connection* connection = joined(kWrites)) {
    connection->run(sql, params, &changes);
    return changes;
  }
  // The lease ends with this statement, freeing the writer for the next caller.
  const ConnectionPool::Lease lease = pool_->writer();
  lease.connection().run(sql, params, &changes);
  return changes;
}

Rows Database::query(std::string_view sql, const SqlParams& params) {
  if (Connection* connection = joined(kReadsOnly)) return connection->run(sql, params, nullptr);
  const ConnectionPool::Lease lease = pool_->reader();
  return lease.connection().run(sql, params, nullptr);
}

std::optional<Row> Database::query_one(std::string_view sql, const SqlParams& params) {
  Rows rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  // Only the first row is kept; any others are dropped.
  return std::move(rows.front());
}

void Database::schema_changed() {
  pool_->schema_changed();
}

Database::Scope::Scope(Database& db, bool writes) : db_(db) {
  // A joined Scope takes no lease, so its commit and destructor do nothing and the outermost Scope
  // decides. joined also throws here for a write Scope inside a read one.
  if (db.joined(writes) != nullptr) return;
  lease_.emplace(writes ? db.pool_->writer() : db.pool_->reader());
  Connection& connection = lease_->connection();
  connection.begin(writes ? TransactionKind::kWrite : TransactionKind::kRead);
  // Recorded only after begin succeeds. If begin throws, the lease_ member still returns the
  // connection.
  open_transactions.push_back({&db, &connection, writes});
}

void Database::Scope::commit() {
  if (!lease_) return;
  lease_->connection().commit();
  committed_ = true;  // a failed COMMIT is rolled back below
}

Database::Scope::~Scope() {
  if (!lease_) return;
  const auto open = std::find_if(open_transactions.begin(), open_transactions.end(),
                                 [&](const OpenTransaction& t) { return t.db == &db_; });
  // The entry is removed before the rollback, so nothing on this thread joins a transaction that
  // is ending.
  if (open != open_transactions.end()) open_transactions.erase(open);
  if (committed_) return;
  try {
    // A rollback failure is swallowed so the destructor never throws while an exception is
    // unwinding.
    lease_->connection().rollback();
  } catch (...) {
    // The original failure is the one worth reporting.
  }
}

}  // namespace zumbra::storage
