// Adjustments name who entered them; those entered before the author was kept still list, on
// both engines, without a name rather than with a wrong one.
#include <gtest/gtest.h>

#include <memory>

#include "couriers/adjustment_list.h"
#include "storage/migrations.h"
#include "storage/postgres_database.h"
#include "storage/sqlite_database.h"
#include "support/pg_schema.h"
#include "support/temp_dir.h"

namespace zumbra {
namespace {

// The suite runs once per engine, and engine_label names each instance.
enum class Engine { kSqlite, kPostgres };

std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

// Migrations up to this version build the schema in which adjustments have no author.
constexpr int kLastStepWithoutAuthors = 7;

class AdjustmentAuthorTest : public ::testing::TestWithParam<Engine> {
 protected:
  // SQLite uses a file in the test's temporary directory. PostgreSQL needs ZUMBRA_TEST_PG_URL and
  // a scratch schema: the test fails when ZUMBRA_REQUIRE_PG is set without the URL and is skipped
  // otherwise.
  void SetUp() override {
    if (GetParam() == Engine::kSqlite) {
      db_ = std::make_unique<storage::SqliteDatabase>(dir_.path() / "zumbra.db");
      return;
    }
    const auto url = testing::test_pg_url();
    if (!url) {
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    schema_ = std::make_unique<testing::PgScratchSchema>(*url);
    db_ = std::make_unique<storage::PostgresDatabase>(schema_->url());
  }

  // Users belong to store 's', which must exist first, and both email and email_key are derived
  // from the id.
  void insert_user(const std::string& id, const std::string& name, const std::string& role) {
    db_->execute(
        "INSERT INTO users (id, store_id, name, email, email_key, password_hash, role, created_at)"
        " VALUES (?, 's', ?, ?, ?, 'x', ?, 1)",
        {id, name, id + "@loja", id + "@loja", role});
  }

  // Members are destroyed in reverse order, so db_ goes before schema_ and dir_.
  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::unique_ptr<storage::Database> db_;
};

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentAuthorTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

TEST_P(AdjustmentAuthorTest, NewAdjustmentsNameTheirAuthorAndEarlierOnesListWithoutOne) {
  std::vector<storage::Migration> earlier;
  for (const auto& step : storage::all_migrations()) {
    if (step.version <= kLastStepWithoutAuthors) earlier.push_back(step);
  }
  // The old schema comes first so that an adjustment can be stored in its authorless shape.
  storage::apply_migrations(*db_, earlier, 1);
  db_->execute("INSERT INTO stores (id, name, created_at) VALUES ('s', 'Loja', 1)");
  insert_user("moto", "Carlos Motoboy", "MOTOBOY");
  insert_user("caixa", "Ana Caixa", "CASHIER");
  db_->execute("INSERT INTO shifts (id, store_id, status, opened_at) VALUES ('t', 's', 'OPEN', 1)");
  db_->execute(
      "INSERT INTO courier_adjustments (id, shift_id, motoboy_id, amount_cents, note, created_at)"
      " VALUES ('old', 't', 'moto', 500, 'gorjeta', 10)");
  // The remaining migrations then run over the data already present.
  storage::apply_migrations(*db_, storage::all_migrations(), 2);

  // Amounts are stored in cents, so -250 comes back as -2.5.
  const nlohmann::json created = couriers::insert_adjustment(*db_, {.id = "new",
                                                                    .shift_id = "t",
                                                                    .motoboy_id = "moto",
                                                                    .amount_cents = -250,
                                                                    .note = "vale",
                                                                    .created_at = 20,
                                                                    .created_by = "caixa"});
  EXPECT_EQ(created.at("createdByName"), "Ana Caixa");
  EXPECT_EQ(created.at("amount"), -2.5);

  const nlohmann::json listed = couriers::shift_adjustments(*db_, "t");
  ASSERT_EQ(listed.size(), 2u);
  // The old row, created at 10, lists before the new one, created at 20.
  EXPECT_EQ(listed[0].at("id"), "old");
  EXPECT_EQ(listed[0].at("amount"), 5.0);
  // A row without an author carries no createdByName key at all, rather than an empty or null one.
  EXPECT_FALSE(listed[0].contains("createdByName")) << listed[0];
  EXPECT_EQ(listed[1].at("id"), "new");
  EXPECT_EQ(listed[1].at("note"), "vale");
  EXPECT_EQ(listed[1].at("createdByName"), "Ana Caixa");

  // The author must be an account of the service.
  EXPECT_THROW(couriers::insert_adjustment(*db_, {.id = "stray",
                                                  .shift_id = "t",
                                                  .motoboy_id = "moto",
                                                  .amount_cents = 100,
                                                  .note = "x",
                                                  .created_at = 30,
                                                  .created_by = "nobody"}),
               storage::ConstraintError);
  // The failed insert leaves the list at two rows.
  EXPECT_EQ(couriers::shift_adjustments(*db_, "t").size(), 2u);
}

}  // namespace
}  // namespace zumbra
