#include "storage/migrations.h"

namespace zumbra::storage {

int apply_migrations(Database& db, const std::vector<Migration>& migrations, std::int64_t now_ms) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version INTEGER PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " applied_at BIGINT NOT NULL)");
  const auto row = db.query_one("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  const std::int64_t current = row ? row->integer(0) : 0;

  int applied = 0;
  int previous = 0;
  for (const Migration& migration : migrations) {
    if (migration.version <= previous) throw StorageError("migration versions must increase");
    previous = migration.version;
    if (migration.version <= current) continue;
    db.transaction([&] {
      for (std::string_view statement : migration.statements) db.execute(statement);
      db.execute("INSERT INTO schema_migrations (version, name, applied_at) VALUES (?, ?, ?)",
                 {std::int64_t{migration.version}, std::string(migration.name), now_ms});
    });
    ++applied;
  }
  return applied;
}

}  // namespace zumbra::storage
