// The step that keys customers' phones fills the key in for orders entered before it, on both
// engines, so returning customers are found from the first day after the upgrade.
#include <gtest/gtest.h>

#include <memory>

#include "orders/customer_lookup.h"
#include "storage/migrations.h"
#include "storage/postgres_database.h"
#include "storage/sqlite_database.h"
#include "support/pg_schema.h"
#include "support/temp_dir.h"

namespace zumbra {
namespace {

// The database engine each case runs on.
enum class Engine { kSqlite, kPostgres };

std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

// Migrations up to this version build the schema as it stood before orders had phone keys.
constexpr int kLastStepWithoutPhoneKeys = 6;

class PhoneKeyMigrationTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    // SQLite gets a file in the temporary directory, so every case starts from an empty database.
    if (GetParam() == Engine::kSqlite) {
      db_ = std::make_unique<storage::SqliteDatabase>(dir_.path() / "zumbra.db");
      return;
    }
    const auto url = testing::test_pg_url();
    if (!url) {
      // FAIL() returns from SetUp, so a run that requires PostgreSQL fails instead of reaching the
      // skip.
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    // A scratch schema keeps this case's tables apart from anything else in the same PostgreSQL
    // database.
    schema_ = std::make_unique<testing::PgScratchSchema>(*url);
    db_ = std::make_unique<storage::PostgresDatabase>(schema_->url());
  }

  // Writes rows straight into the old schema, bypassing the service, so no keys exist until the
  // later migration fills them in; a null phone is bound as SQL NULL.
  void insert_order(const std::string& id, const std::string& source, const char* phone,
                    std::int64_t created_at) {
    db_->execute(
        "INSERT INTO orders (id, store_id, source, status, street_name, street_number,"
        " customer_phone, created_at) VALUES (?, 's', ?, 'DELIVERED', ?, '1', ?, ?)",
        {id, source, "Rua " + id,
         phone != nullptr ? storage::SqlParam(std::string(phone)) : nullptr, created_at});
  }

  // Members are destroyed in reverse order, so the database closes before the scratch schema and
  // the temporary directory go away.
  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::unique_ptr<storage::Database> db_;
};

INSTANTIATE_TEST_SUITE_P(Engines, PhoneKeyMigrationTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

TEST_P(PhoneKeyMigrationTest, EarlierManualOrdersAreKeyedAndFound) {
  std::vector<storage::Migration> earlier;
  for (const auto& step : storage::all_migrations()) {
    if (step.version <= kLastStepWithoutPhoneKeys) earlier.push_back(step);
  }
  storage::apply_migrations(*db_, earlier, 1);
  // The store row is written with the old columns only, before remember_customers exists.
  db_->execute("INSERT INTO stores (id, name, created_at) VALUES ('s', 'Loja', 1)");
  insert_order("a", "MANUAL", "(12) 99123-4567", 10);
  insert_order("b", "MANUAL", "+55 12 3632.1000", 20);
  insert_order("c", "MANUAL", "3632-1000 ramal 2", 30);  // not only a number: left unkeyed
  insert_order("d", "MANUAL", "123-45", 40);             // too short to key
  insert_order("e", "MANUAL", nullptr, 50);
  insert_order("f", "IFOOD", "(12) 98888-7777", 60);  // never searched
  // Runs the full list over the old rows; these must come out keyed as listed below.
  storage::apply_migrations(*db_, storage::all_migrations(), 2);

  struct Expected {
    std::string id;
    std::optional<std::string> digits;
    std::optional<std::string> tail;
  };
  // The tail is the last eight digits, e.g. 551236321000 gives 36321000. Text with words, fewer
  // digits than a key needs, a null phone, or an IFOOD source all leave both columns null.
  const std::vector<Expected> expected = {
      {"a", "12991234567", "91234567"},  {"b", "551236321000", "36321000"},
      {"c", std::nullopt, std::nullopt}, {"d", std::nullopt, std::nullopt},
      {"e", std::nullopt, std::nullopt}, {"f", std::nullopt, std::nullopt},
  };
  for (const Expected& e : expected) {
    const auto row = db_->query_one(
        "SELECT customer_phone_digits, customer_phone_tail FROM orders WHERE id = ?", {e.id});
    ASSERT_TRUE(row) << e.id;
    EXPECT_EQ(row->optional_text(0), e.digits) << e.id;
    EXPECT_EQ(row->optional_text(1), e.tail) << e.id;
  }
  // Stores remember their customers unless the owner says otherwise.
  EXPECT_EQ(db_->query_one("SELECT remember_customers FROM stores WHERE id = 's'")->integer(0), 1);

  // 1236321000 matches b's 551236321000 at their shared end. c holds the same number but was left
  // unkeyed, so b is the only answer.
  const auto found = orders::find_returning_customer(*db_, "s", "12 3632-1000");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->street_name, "Rua b");
  EXPECT_EQ(orders::find_returning_customer(*db_, "s", "12 99123-4567")->street_name, "Rua a");
  // f's phone is valid, but IFOOD orders are never keyed or searched.
  EXPECT_FALSE(orders::find_returning_customer(*db_, "s", "(12) 98888-7777"));
}

}  // namespace
}  // namespace zumbra
