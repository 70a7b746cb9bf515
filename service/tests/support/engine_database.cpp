/*
 * Opens storage databases for engine-parameterized tests. SQLite opens share one file in the
 * fixture's temporary directory, and PostgreSQL opens share one scratch schema created on first
 * use.
 */
#include "support/engine_database.h"

#include "storage/postgres_database.h"
#include "storage/sqlite_database.h"

namespace zumbra::testing {

std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

std::unique_ptr<storage::Database> EngineDatabase::open(Engine engine, std::size_t readers) {
  if (engine == Engine::kSqlite) {
    return std::make_unique<storage::SqliteDatabase>(dir_.path() / "zumbra.db", readers);
  }
  // The schema is created once, so later opens see the same data. With no URL, schema_ stays null
  // and each PostgreSQL open returns null again.
  if (!schema_) {
    const auto url = test_pg_url();
    if (!url) {
      if (pg_required()) ADD_FAILURE() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      skip_reason_ = "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
      return nullptr;
    }
    schema_ = std::make_unique<PgScratchSchema>(*url);
  }
  return std::make_unique<storage::PostgresDatabase>(schema_->url(), readers);
}

}  // namespace zumbra::testing
