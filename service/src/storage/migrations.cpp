#include "storage/migrations.h"

namespace zumbra::storage {

namespace {

// Held while the schema changes, so instances starting together on one
// PostgreSQL database take turns. Any fixed number shared by all instances.
constexpr std::int64_t kMigrationLockKey = 0x5a756d627261;  // "Zumbra"

}  // namespace

int apply_migrations(Database& db, const std::vector<Migration>& migrations, std::int64_t now_ms) {
  // SQLite files are opened by one instance only; PostgreSQL may be shared.
  const bool shared = db.engine_name() == "postgresql";
  // Only inside a transaction: the lock is released when it ends.
  auto take_turn = [&] {
    if (shared) db.query("SELECT pg_advisory_xact_lock(?)", {kMigrationLockKey});
  };

  db.transaction([&] {
    take_turn();
    db.execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL,"
        " applied_at BIGINT NOT NULL)");
  });
  const auto row = db.query_one("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  const std::int64_t current = row ? row->integer(0) : 0;

  int applied = 0;
  int previous = 0;
  for (const Migration& migration : migrations) {
    if (migration.version <= previous) throw StorageError("migration versions must increase");
    previous = migration.version;
    if (migration.version <= current) continue;
    const bool ran = db.transaction([&] {
      take_turn();
      // Another instance may have applied it while this one waited.
      if (db.query_one("SELECT 1 FROM schema_migrations WHERE version = ?",
                       {std::int64_t{migration.version}})) {
        return false;
      }
      for (std::string_view statement : migration.statements) db.execute(statement);
      db.execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                 {std::int64_t{migration.version}, std::string(migration.name), now_ms});
      return true;
    });
    if (ran) {
      ++applied;
      // Statements prepared before the step may describe tables it changed.
      db.schema_changed();
    }
  }
  return applied;
}

}  // namespace zumbra::storage
