/*
 * Exercises the storage layer through one Database interface, once on SQLite and once on
 * PostgreSQL. SetUp gives each test a fresh database, either a SQLite file in a temporary
 * directory or a scratch PostgreSQL schema. Tests that need real tables apply every migration
 * first, then drive the user, store, token and seeding code on top. PostgreSQL cases are skipped
 * when no server URL is set, unless the environment marks PostgreSQL as required, in which case
 * they fail instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "auth/passwords.h"
#include "auth/refresh_tokens.h"
#include "demo/seed.h"
#include "storage/migrations.h"
#include "storage/postgres_database.h"
#include "storage/sqlite_database.h"
#include "stores/store_repository.h"
#include "support/pg_schema.h"
#include "support/temp_dir.h"
#include "users/user_repository.h"

namespace zumbra {
namespace {

using storage::Database;
using storage::SqlParams;

// The test parameter that decides which engine backs db_ for each instantiation.
enum class Engine { kSqlite, kPostgres };

// Gives each instantiated test a readable suffix, such as /Sqlite or /Postgres, instead of a bare
// index.
std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

// Lets gtest print the parameter as an engine name in failure messages.
void PrintTo(Engine engine, std::ostream* out) {
  *out << (engine == Engine::kSqlite ? "SQLite" : "PostgreSQL");
}

// Builds a store with only a name and every other field left at its default. Tests use it when
// they only need a valid store id.
stores::Store named_store(const std::string& name) {
  stores::Store store;
  store.name = name;
  return store;
}

class StorageTest : public ::testing::TestWithParam<Engine> {
 protected:
  // SQLite needs nothing but a file in the per-test directory. PostgreSQL gets its own scratch
  // schema, so tests never see each other's tables.
  void SetUp() override {
    if (GetParam() == Engine::kSqlite) {
      db_ = std::make_unique<storage::SqliteDatabase>(dir_.path() / "zumbra.db");
      return;
    }
    const auto url = testing::test_pg_url();
    if (!url) {
      // Failing instead of skipping means a run that demands PostgreSQL cannot pass with all its
      // PostgreSQL tests skipped.
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    schema_ = std::make_unique<testing::PgScratchSchema>(*url);
    db_ = std::make_unique<storage::PostgresDatabase>(schema_->url());
  }

  // Applies every migration, stamped with time 1000, to give repository tests the full schema.
  void migrate() { storage::apply_migrations(*db_, storage::all_migrations(), 1'000); }

  // A table with no migrations or foreign keys behind it. It has one column for each bound type:
  // integer, text, 64-bit integer and floating point.
  void make_scratch_table() {
    db_->execute(
        "CREATE TABLE scratch (id INTEGER PRIMARY KEY, label TEXT, amount BIGINT, ratio DOUBLE "
        "PRECISION)");
  }

  // The table name is concatenated into the SQL, not bound, because a placeholder cannot stand for
  // an identifier. Callers pass only literal names.
  std::int64_t count(const std::string& table) {
    return db_->query_one("SELECT COUNT(*) FROM " + table)->integer(0);
  }

  testing::TempDir dir_;
  // Declared after dir_ and before db_, so db_ is destroyed first. Its connections therefore close
  // before the scratch schema and the directory are removed.
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::unique_ptr<Database> db_;
};

// What only the PostgreSQL engine has: a server of its own, shared by several instances.
class PostgresStorageTest : public StorageTest {};

TEST_P(StorageTest, MigrationsApplyOnceAndRecordEachVersion) {
  // The result counts the steps applied by this call. A second run, stamped 2000, finds every
  // version recorded and returns 0. The first row still shows 1000, so the second run did not
  // restamp anything.
  const int first = storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
  EXPECT_EQ(first, static_cast<int>(storage::all_migrations().size()));
  EXPECT_EQ(storage::apply_migrations(*db_, storage::all_migrations(), 2'000), 0);

  const auto rows =
      db_->query("SELECT version, applied_at FROM schema_migrations ORDER BY version");
  ASSERT_EQ(rows.size(), storage::all_migrations().size());
  EXPECT_EQ(rows[0].integer(0), 1);
  EXPECT_EQ(rows[0].integer(1), 1'000);
}

// Two instances starting at once on one empty PostgreSQL database both come
// up, and each step is applied by exactly one of them.
TEST_P(PostgresStorageTest, InstancesMigratingTogetherTakeTurns) {
  const auto& migrations = storage::all_migrations();
  // A few rounds, each on an empty schema, so a lucky interleaving does not hide a race.
  for (int round = 0; round < 3; ++round) {
    testing::PgScratchSchema fresh(*testing::test_pg_url());
    std::atomic<int> ready{0};
    // Each thread writes only its own slot, and join makes both values visible to the main thread.
    int applied[2] = {0, 0};
    std::string errors[2];
    auto instance = [&](int i) {
      try {
        storage::PostgresDatabase db(fresh.url());
        // A spin barrier: both instances have connected before either starts migrating, which
        // makes the two runs overlap as much as possible.
        ++ready;
        while (ready.load() < 2) std::this_thread::yield();
        // The instances stamp different times, 1000 and 1001, while racing over the same
        // migrations.
        applied[i] = storage::apply_migrations(db, migrations, 1'000 + i);
      } catch (const std::exception& error) {
        errors[i] = error.what();
      }
    };
    std::thread first(instance, 0);
    std::thread second(instance, 1);
    first.join();
    second.join();

    EXPECT_EQ(errors[0], "") << "round " << round;
    EXPECT_EQ(errors[1], "") << "round " << round;
    EXPECT_EQ(applied[0] + applied[1], static_cast<int>(migrations.size())) << "round " << round;
    storage::PostgresDatabase check(fresh.url());
    // If COUNT equals COUNT(DISTINCT version), no version was recorded twice. MIN and MAX matching
    // the first and last steps shows none is missing at either end.
    const auto recorded = check.query_one(
        "SELECT COUNT(*), COUNT(DISTINCT version), MIN(version), MAX(version) FROM "
        "schema_migrations");
    EXPECT_EQ(recorded->integer(0), static_cast<std::int64_t>(migrations.size()));
    EXPECT_EQ(recorded->integer(1), static_cast<std::int64_t>(migrations.size()));
    EXPECT_EQ(recorded->integer(2), migrations.front().version);
    EXPECT_EQ(recorded->integer(3), migrations.back().version);
  }
}

TEST_P(StorageTest, FailedMigrationStepLeavesNoTraceAndKeepsEarlierSteps) {
  // Step 2 creates a table before it fails on invalid SQL. This shows whether a step's statements
  // succeed or fail together.
  const std::vector<storage::Migration> steps = {
      {1, "good", {"CREATE TABLE kept (id TEXT PRIMARY KEY)"}},
      {2, "broken", {"CREATE TABLE half_done (id TEXT PRIMARY KEY)", "THIS IS NOT SQL"}},
  };
  EXPECT_THROW(storage::apply_migrations(*db_, steps, 5), storage::StorageError);

  // Step 1 stays recorded and its table exists, though empty. half_done does not exist, so its
  // creation was rolled back with the failed step.
  EXPECT_EQ(db_->query_one("SELECT MAX(version) FROM schema_migrations")->integer(0), 1);
  EXPECT_EQ(count("kept"), 0);
  EXPECT_THROW(db_->query("SELECT COUNT(*) FROM half_done"), storage::StorageError);
}

TEST_P(StorageTest, BoundTextIsStoredVerbatimWhateverItContains) {
  make_scratch_table();
  // These texts would break or change a query if spliced into SQL: quotes, an injection attempt,
  // both placeholder styles, a backslash, non-ASCII text and the empty string. Reading them back
  // unchanged shows values are bound and placeholder characters inside them are not rewritten.
  const std::vector<std::string> texts = {
      "O'Brien",  "'; DROP TABLE scratch; --", "?", "$1", "\"quoted\"", "Taubaté ☕", "", "\\",
      "a ? b ? c"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    db_->execute("INSERT INTO scratch (id, label) VALUES (?, ?)",
                 {static_cast<std::int64_t>(i), texts[i]});
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto row =
        db_->query_one("SELECT label FROM scratch WHERE id = ?", {static_cast<std::int64_t>(i)});
    ASSERT_TRUE(row) << texts[i];
    EXPECT_EQ(row->text(0), texts[i]);
    // Also finds each row by its text, so binding works in WHERE comparisons as well as in
    // inserts.
    EXPECT_EQ(db_->query_one("SELECT id FROM scratch WHERE label = ?", {texts[i]})->integer(0),
              static_cast<std::int64_t>(i));
  }
  EXPECT_EQ(count("scratch"), static_cast<std::int64_t>(texts.size()));
}

TEST_P(StorageTest, NumbersAndNullsRoundTrip) {
  make_scratch_table();
  // The largest int64 checks that 64-bit values come back without narrowing on either engine.
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  db_->execute("INSERT INTO scratch (id, label, amount, ratio) VALUES (?, ?, ?, ?)",
               {std::int64_t{1}, nullptr, big, -23.0262});
  db_->execute("INSERT INTO scratch (id, label, amount, ratio) VALUES (?, ?, ?, ?)",
               {std::int64_t{2}, std::string("x"), std::int64_t{-1250}, nullptr});

  const auto rows = db_->query("SELECT label, amount, ratio FROM scratch ORDER BY id");
  ASSERT_EQ(rows.size(), 2u);
  // A null reads as null through is_null and as nullopt through optional_text. real() on a null
  // throws, so nullable columns need the optional_ accessors.
  EXPECT_TRUE(rows[0].is_null(0));
  EXPECT_EQ(rows[0].optional_text(0), std::nullopt);
  EXPECT_EQ(rows[0].integer(1), big);
  EXPECT_DOUBLE_EQ(rows[0].real(2), -23.0262);
  EXPECT_EQ(rows[1].integer(1), -1250);
  EXPECT_EQ(rows[1].optional_real(2), std::nullopt);
  EXPECT_THROW(rows[1].real(2), storage::StorageError);
}

TEST_P(StorageTest, TransactionsCommitTogetherOrNotAtAll) {
  make_scratch_table();
  EXPECT_THROW(db_->transaction([&] {
    db_->execute("INSERT INTO scratch (id) VALUES (?)", {std::int64_t{1}});
    // An inner transaction joins the outer one and fails with it.
    db_->transaction(
        [&] { db_->execute("INSERT INTO scratch (id) VALUES (?)", {std::int64_t{2}}); });
    throw std::runtime_error("abandon");
  }),
               std::runtime_error);
  // Neither row remains, so the inner transaction's insert was only committed with the outer one,
  // and the outer one failed.
  EXPECT_EQ(count("scratch"), 0);

  // transaction returns what its lambda returns. Here that is the changed-row count of the last
  // insert, which is 1.
  const auto inserted = db_->transaction([&] {
    db_->execute("INSERT INTO scratch (id) VALUES (?)", {std::int64_t{3}});
    return db_->execute("INSERT INTO scratch (id) VALUES (?)", {std::int64_t{4}});
  });
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(count("scratch"), 2);
}

TEST_P(StorageTest, ExecuteCountsChangedRows) {
  make_scratch_table();
  for (std::int64_t id = 1; id <= 3; ++id) {
    db_->execute("INSERT INTO scratch (id, amount) VALUES (?, ?)", {id, id * 100});
  }
  // The rows with amounts 200 and 300 match amount >= 200, giving 2. Deleting a missing id changes
  // 0 rows and is not an error.
  EXPECT_EQ(db_->execute("UPDATE scratch SET label = ? WHERE amount >= ?",
                         {std::string("big"), std::int64_t{200}}),
            2);
  EXPECT_EQ(db_->execute("DELETE FROM scratch WHERE id = ?", {std::int64_t{99}}), 0);
}

TEST_P(StorageTest, ConstraintsAreEnforcedAndReportedAsSuch) {
  migrate();
  users::UserRepository users(*db_);
  stores::StoreRepository stores(*db_);
  const auto store = stores.insert(named_store("Loja"), 1);

  // Unknown store: the foreign key refuses it.
  EXPECT_THROW(users.insert("no-such-store", "Ana", "ana@x.com", "h", auth::Role::kOwner, 1),
               storage::ConstraintError);
  users.insert(store.id, "Ana", "ana@x.com", "h", auth::Role::kOwner, 1);
  // Same e-mail in another case: the unique key refuses it.
  EXPECT_THROW(users.insert(store.id, "Ana 2", " ANA@x.com", "h", auth::Role::kCashier, 1),
               storage::ConstraintError);
  // A wrong placeholder count never runs.
  EXPECT_THROW(db_->execute("DELETE FROM users WHERE id = ?", {}), storage::StorageError);
  // Only Ana's row exists, so neither refused insert nor the bad DELETE left anything behind.
  EXPECT_EQ(count("users"), 1);
}

TEST_P(StorageTest, StoresKeepTheirFeeBandsAndUsersStayInTheirStore) {
  migrate();
  users::UserRepository users(*db_);
  stores::StoreRepository stores(*db_);
  stores::Store draft;
  draft.name = "Pizzaria";
  draft.latitude = -23.0262;
  draft.longitude = -45.5553;
  // The bands are given farthest first, so loading them checks that they come back sorted by
  // distance.
  draft.delivery_ranges = {{5000, 800}, {3000, 650}};
  draft.default_daily_rate_cents = 4550;
  draft.single_fee_for_grouped_orders = true;
  // The repositories take a timestamp as their last argument, here 10.
  const auto first = stores.insert(draft, 10);
  const auto second = stores.insert(named_store("Outra"), 10);
  const auto ana = users.insert(first.id, "Ana", "ana@x.com", "h", auth::Role::kOwner, 10);
  users.insert(second.id, "Bia", "bia@x.com", "h", auth::Role::kCashier, 10);

  const auto loaded = stores.find(first.id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Pizzaria");
  ASSERT_EQ(loaded->delivery_ranges.size(), 2u);
  EXPECT_EQ(loaded->delivery_ranges[0].max_meters, 3000);  // nearest band first
  EXPECT_EQ(loaded->delivery_ranges[0].price_cents, 650);
  EXPECT_EQ(loaded->default_daily_rate_cents, 4550);
  EXPECT_TRUE(loaded->single_fee_for_grouped_orders);
  // This field was never set, so the check reads its stored default as false.
  EXPECT_FALSE(loaded->ask_daily_rate_on_schedule);
  const auto without_bands = stores.find(second.id);
  ASSERT_TRUE(without_bands);
  EXPECT_EQ(without_bands->name, "Outra");
  // An unset coordinate reads back as nullopt, not as 0.
  EXPECT_EQ(without_bands->latitude, std::nullopt);
  EXPECT_TRUE(without_bands->delivery_ranges.empty());
  EXPECT_FALSE(stores.find("missing"));

  const auto listed = users.list_store(first.id);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].email, "ana@x.com");
  EXPECT_TRUE(users.find_in_store(ana.id, first.id));
  EXPECT_FALSE(users.find_in_store(ana.id, second.id));
  // Sign-in lookup trims spaces and ignores case, like the unique e-mail key refused earlier.
  EXPECT_EQ(users.find_for_sign_in("  Ana@X.com ")->user.id, ana.id);
}

TEST_P(StorageTest, RefreshTokensAreHashedExpireAndRevoke) {
  migrate();
  users::UserRepository users(*db_);
  stores::StoreRepository stores(*db_);
  const auto store = stores.insert(named_store("Loja"), 1);
  const auto user = users.insert(store.id, "Ana", "ana@x.com", "h", auth::Role::kOwner, 1);
  // From the checks below, a token issued at 10000 is active at 10999 and expired at 11000. The
  // 1000 therefore acts as its lifetime, in the same units as the timestamps.
  auth::RefreshTokens tokens(*db_, 1'000);

  const auto issued = tokens.issue(user.id, 10'000);
  const std::string& token = issued.token;
  EXPECT_EQ(token.size(), 43u);  // 256 bits in unpadded base64url
  EXPECT_FALSE(issued.session_id.empty());
  // The raw token matches no token_hash, so the table holds only a value derived from it.
  EXPECT_FALSE(db_->query_one("SELECT 1 FROM refresh_tokens WHERE token_hash = ?", {token}));
  const auto active = tokens.active_sign_in(token, 10'999);
  ASSERT_TRUE(active);
  EXPECT_EQ(active->user_id, user.id);
  EXPECT_EQ(active->session_id, issued.session_id);
  EXPECT_TRUE(tokens.session_active(issued.session_id, user.id, 10'999));
  // A session check needs both the session id and the user who owns it.
  EXPECT_FALSE(tokens.session_active(issued.session_id, "someone-else", 10'999));
  EXPECT_FALSE(tokens.active_sign_in(token, 11'000));  // expired
  // Any change to the token makes the lookup fail.
  EXPECT_FALSE(tokens.active_sign_in(token + "x", 10'500));

  const auto other = tokens.issue(user.id, 20'000);
  EXPECT_NE(other.session_id, issued.session_id);
  // Revoking takes the raw token. Afterwards both the token lookup and the session check fail.
  tokens.revoke(other.token, 20'100);
  EXPECT_FALSE(tokens.active_sign_in(other.token, 20'200));
  EXPECT_FALSE(tokens.session_active(other.session_id, user.id, 20'200));
  tokens.revoke("never-issued", 20'300);  // nothing to do, no failure
}

TEST_P(StorageTest, DemoSeedAddsANumberedStoreEachRun) {
  migrate();
  // The same hasher seeds the passwords and verifies them below.
  const auth::PasswordHasher hasher({1, 8 * 1024});
  const auto first = demo::seed_demo_store(*db_, hasher);
  const auto second = demo::seed_demo_store(*db_, hasher);

  // The accounts the first run should return, in order: owner, cashier, then three couriers.
  const std::vector<std::pair<std::string, std::string>> expected_first = {
      {"OWNER", "dono@demo.zumbra.app"},
      {"CASHIER", "caixa@demo.zumbra.app"},
      {"MOTOBOY", "motoboy1@demo.zumbra.app"},
      {"MOTOBOY", "motoboy2@demo.zumbra.app"},
      {"MOTOBOY", "motoboy3@demo.zumbra.app"}};
  ASSERT_EQ(first.size(), expected_first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].role, expected_first[i].first);
    EXPECT_EQ(first[i].email, expected_first[i].second);
  }
  // The second run numbers its owner and cashier 2 and continues courier numbers at 4, after the
  // first run's three.
  EXPECT_EQ(second[0].email, "dono2@demo.zumbra.app");
  EXPECT_EQ(second[1].email, "caixa2@demo.zumbra.app");
  EXPECT_EQ(second[2].email, "motoboy4@demo.zumbra.app");

  users::UserRepository users(*db_);
  for (const auto& account : first) {
    const auto found = users.find_for_sign_in(account.email);
    ASSERT_TRUE(found) << account.email;
    // Each returned password is the plain text that matches the stored hash, so the demo accounts
    // can sign in.
    EXPECT_TRUE(hasher.verify(found->password_hash, account.password));
  }
  EXPECT_NE(users.find_for_sign_in(first[0].email)->user.store_id,
            users.find_for_sign_in(second[0].email)->user.store_id);
  EXPECT_EQ(count("stores"), 2);
  // Each run adds its own store with its delivery bands, so these totals count both runs.
  EXPECT_EQ(count("delivery_ranges"), 6);
}

// The server dropping this connection (a restart, an operator's
// pg_terminate_backend) is survived without restarting the service.
TEST_P(PostgresStorageTest, ConnectionComesBackAfterTheServerDropsIt) {
  make_scratch_table();
  db_->execute("INSERT INTO scratch (id, label) VALUES (1, 'before')");
  storage::PostgresDatabase admin(schema_->url());
  // Reads the backend pid of db_'s connection and terminates it from a separate admin connection.
  // It then polls up to 500 times, 10 ms apart (about 5 s), until the pid leaves pg_stat_activity.
  auto drop_connection = [&] {
    const std::int64_t pid = db_->query_one("SELECT pg_backend_pid()")->integer(0);
    admin.query("SELECT pg_terminate_backend(?)", {pid});
    // The signal is only sent; wait until the backend is really gone.
    for (int i = 0; i < 500; ++i) {
      if (!admin.query_one("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {pid})) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "backend " << pid << " is still running";
  };

  drop_connection();
  // The first query after the drop succeeds, so the reconnect happens without any action from the
  // caller.
  EXPECT_EQ(count("scratch"), 1);
  // The fresh session is set up like the first one.
  EXPECT_EQ(db_->query_one("SHOW TIME ZONE")->text(0), "UTC");

  // Inside a transaction the work so far is lost, so the transaction fails
  // as a whole; the next one runs on the fresh connection.
  EXPECT_THROW(db_->transaction([&] {
    db_->execute("INSERT INTO scratch (id, label) VALUES (2, 'lost')");
    drop_connection();
    db_->execute("INSERT INTO scratch (id, label) VALUES (3, 'lost')");
  }),
               storage::StorageError);
  db_->transaction([&] { db_->execute("INSERT INTO scratch (id, label) VALUES (4, 'after')"); });
  // Only rows 1 and 4 remain. The rows inserted before and after the drop inside the failed
  // transaction are gone.
  EXPECT_EQ(count("scratch"), 2);
  EXPECT_FALSE(db_->query_one("SELECT 1 FROM scratch WHERE id IN (2, 3)"));
}

// Every StorageTest runs on both engines. PostgresStorageTest runs only on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, StorageTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);
INSTANTIATE_TEST_SUITE_P(Engines, PostgresStorageTest, ::testing::Values(Engine::kPostgres),
                         engine_label);

}  // namespace
}  // namespace zumbra
