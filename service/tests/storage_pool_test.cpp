// The connections behind the storage interface: writes take turns on their one connection while
// reads run beside them; statements are prepared once per connection and follow the schema
// through migrations; a PostgreSQL session dropped mid-transaction fails only that transaction.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "storage/migrations.h"
#include "support/engine_database.h"

namespace zumbra {
namespace {

using storage::Database;
using testing::Engine;

class StoragePoolTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db_ = engine_.open(GetParam());
    if (!db_) GTEST_SKIP() << engine_.skip_reason();
  }

  std::int64_t count(Database& db, const std::string& table) {
    return db.query_one("SELECT COUNT(*) FROM " + table)->integer(0);
  }

  testing::EngineDatabase engine_;
  std::unique_ptr<Database> db_;
};

class PostgresPoolTest : public StoragePoolTest {};

INSTANTIATE_TEST_SUITE_P(Engines, StoragePoolTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);
INSTANTIATE_TEST_SUITE_P(Engines, PostgresPoolTest, ::testing::Values(Engine::kPostgres),
                         testing::engine_label);

// Every transaction reads the counter and writes it back one higher beside a row of its own: a
// write that did not wait its turn would lose an increment. Readers meanwhile check that each
// snapshot shows as many rows as the counter says.
TEST_P(StoragePoolTest, ConcurrentWritersLoseNothingWhileReadersSeeWholeTransactions) {
  db_->execute("CREATE TABLE counter (id INTEGER PRIMARY KEY, n BIGINT NOT NULL)");
  db_->execute("CREATE TABLE entries (id TEXT PRIMARY KEY)");
  db_->execute("CREATE TABLE loose (id TEXT PRIMARY KEY)");
  db_->execute("INSERT INTO counter (id, n) VALUES (1, 0)");
  constexpr int kWriters = 4;
  constexpr int kRounds = 40;

  std::atomic<bool> writing{true};
  std::atomic<int> torn_snapshots{0};
  std::atomic<int> reads{0};
  constexpr int kReaders = 2;
  std::vector<std::thread> readers;
  readers.reserve(kReaders);
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&] {
      while (writing) {
        db_->read_transaction([&] {
          const auto n = db_->query_one("SELECT n FROM counter WHERE id = 1")->integer(0);
          if (count(*db_, "entries") != n) ++torn_snapshots;
        });
        ++reads;
      }
    });
  }
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kRounds; ++i) {
        const std::string id = std::to_string(w) + "-" + std::to_string(i);
        db_->transaction([&] {
          const auto n = db_->query_one("SELECT n FROM counter WHERE id = 1")->integer(0);
          db_->execute("INSERT INTO entries (id) VALUES (?)", {id});
          db_->execute("UPDATE counter SET n = ? WHERE id = 1", {n + 1});
        });
        // A write outside any transaction takes its turn as well.
        db_->execute("INSERT INTO loose (id) VALUES (?)", {id});
      }
    });
  }
  for (auto& writer : writers) writer.join();
  writing = false;
  for (auto& reader : readers) reader.join();

  EXPECT_EQ(db_->query_one("SELECT n FROM counter WHERE id = 1")->integer(0), kWriters * kRounds);
  EXPECT_EQ(count(*db_, "entries"), kWriters * kRounds);
  EXPECT_EQ(count(*db_, "loose"), kWriters * kRounds);
  EXPECT_EQ(torn_snapshots, 0);
  EXPECT_GT(reads, 0);
}

// A read does not wait for a write transaction to end, and sees nothing of it until it commits.
TEST_P(StoragePoolTest, ReadsGoOnBesideAnOpenWriteTransaction) {
  db_->execute("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  db_->execute("INSERT INTO items (id) VALUES (1)");
  std::promise<void> written;
  std::promise<void> may_commit;
  auto writer = std::async(std::launch::async, [&] {
    db_->transaction([&] {
      db_->execute("INSERT INTO items (id) VALUES (2)");
      written.set_value();
      may_commit.get_future().wait();
    });
  });
  written.get_future().wait();
  EXPECT_EQ(count(*db_, "items"), 1);
  EXPECT_EQ(db_->read_transaction([&] { return count(*db_, "items"); }), 1);
  may_commit.set_value();
  writer.get();
  EXPECT_EQ(count(*db_, "items"), 2);
}

TEST_P(StoragePoolTest, TransactionsJoinTheOneTheirThreadHasOpen) {
  db_->execute("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  // Reads inside a write transaction see its writes; a failure undoes all of it.
  EXPECT_THROW(db_->transaction([&] {
    db_->execute("INSERT INTO items (id) VALUES (1)");
    db_->read_transaction([&] { EXPECT_EQ(count(*db_, "items"), 1); });
    db_->transaction([&] { db_->execute("INSERT INTO items (id) VALUES (2)"); });
    EXPECT_EQ(count(*db_, "items"), 2);
    throw std::runtime_error("desfaz");
  }),
               std::runtime_error);
  EXPECT_EQ(count(*db_, "items"), 0);

  // A read transaction never writes, directly or through a transaction opened inside it.
  EXPECT_THROW(db_->read_transaction([&] { db_->execute("INSERT INTO items (id) VALUES (3)"); }),
               storage::StorageError);
  EXPECT_THROW(db_->read_transaction([&] {
    db_->transaction([&] { db_->execute("INSERT INTO items (id) VALUES (4)"); });
  }),
               storage::StorageError);
  EXPECT_EQ(count(*db_, "items"), 0);
  // The connections are back in the pool and work.
  db_->transaction([&] { db_->execute("INSERT INTO items (id) VALUES (5)"); });
  EXPECT_EQ(count(*db_, "items"), 1);
}

// More threads than read connections: they wait their turn instead of failing.
TEST_P(StoragePoolTest, ReadersBeyondThePoolWaitForAConnection) {
  auto small = engine_.open(GetParam(), 1);
  small->execute("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  small->execute("INSERT INTO items (id) VALUES (1)");
  constexpr int kThreads = 6;
  std::vector<std::future<std::int64_t>> reads;
  reads.reserve(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    reads.push_back(std::async(std::launch::async, [&] {
      std::int64_t total = 0;
      for (int k = 0; k < 20; ++k) total += count(*small, "items");
      return total;
    }));
  }
  for (auto& read : reads) EXPECT_EQ(read.get(), 20);
}

storage::Migration step(int version, std::vector<std::string_view> statements) {
  return {version, "passo de teste", std::move(statements)};
}

// A statement kept from before a migration reads the table as the migration left it, whether
// this instance or another one migrated.
TEST_P(StoragePoolTest, KeptStatementsFollowTheSchemaThroughAMigration) {
  auto other = engine_.open(GetParam());
  const std::vector<storage::Migration> steps = {
      step(1, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
               "INSERT INTO notes (id, body) VALUES (1, 'um')"}),
      step(2, {"ALTER TABLE notes ADD COLUMN author TEXT DEFAULT 'caixa'"}),
      step(3, {"DROP TABLE notes", "CREATE TABLE notes (id INTEGER PRIMARY KEY, pinned INTEGER)",
               "INSERT INTO notes (id, pinned) VALUES (7, 1)"})};
  const auto columns = [](Database& db) {
    const auto row = db.query_one("SELECT * FROM notes ORDER BY id");
    return row ? row->size() : 0;
  };

  storage::apply_migrations(*db_, {steps[0]}, 1);
  EXPECT_EQ(columns(*db_), 2U);
  EXPECT_EQ(columns(*other), 2U);
  // This instance migrates: its own statements are prepared afresh.
  storage::apply_migrations(*db_, {steps[0], steps[1]}, 2);
  EXPECT_EQ(columns(*db_), 3U);
  // Another instance migrated: the statement it kept is sent again against the new table.
  EXPECT_EQ(columns(*other), 3U);
  storage::apply_migrations(*other, steps, 3);
  EXPECT_EQ(columns(*db_), 2U);
  EXPECT_EQ(db_->query_one("SELECT * FROM notes ORDER BY id")->integer(0), 7);
  EXPECT_EQ(columns(*other), 2U);
}

TEST_P(PostgresPoolTest, AStatementIsPreparedOncePerConnection) {
  const std::string sql = "SELECT COUNT(*) FROM pg_class WHERE relkind = 'r'";
  const auto prepared = db_->read_transaction([&] {
    for (int i = 0; i < 3; ++i) db_->query(sql);
    return db_->query_one("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?", {sql})
        ->integer(0);
  });
  EXPECT_EQ(prepared, 1);
}

// Inside a transaction a statement gone stale under another instance's migration cannot be sent
// again (the transaction is already aborted): that transaction fails, the next one works.
TEST_P(PostgresPoolTest, AStatementGoneStaleInsideATransactionFailsOnlyThatTransaction) {
  auto other = engine_.open(GetParam());
  db_->execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
  db_->execute("INSERT INTO notes (id, body) VALUES (1, 'um')");
  const auto read_in_transaction = [&] {
    return db_->transaction([&] { return db_->query_one("SELECT * FROM notes")->size(); });
  };
  EXPECT_EQ(read_in_transaction(), 2U);
  storage::apply_migrations(
      *other, {step(1, {"ALTER TABLE notes ADD COLUMN author TEXT DEFAULT 'caixa'"})}, 1);
  EXPECT_THROW(read_in_transaction(), storage::StorageError);
  EXPECT_EQ(read_in_transaction(), 3U);
}

// An operator ends the backend of the write connection in the middle of a transaction: that
// transaction fails, reads on the other connections carry on throughout, and the write waiting
// for its turn behind it runs on a fresh session.
TEST_P(PostgresPoolTest, ABackendKilledMidTransactionFailsOnlyThatTransaction) {
  auto admin = engine_.open(GetParam());
  db_->execute("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  db_->execute("INSERT INTO items (id) VALUES (1)");
  const auto terminate = [&](std::int64_t pid) {
    admin->query("SELECT pg_terminate_backend(?)", {pid});
    // The signal is only sent; wait until the backend is really gone.
    for (int i = 0; i < 500; ++i) {
      if (!admin->query_one("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {pid})) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "backend " << pid << " is still running";
  };

  std::promise<std::int64_t> writer_pid;
  std::promise<void> killed;
  auto doomed = std::async(std::launch::async, [&] {
    db_->transaction([&] {
      db_->execute("INSERT INTO items (id) VALUES (2)");
      writer_pid.set_value(db_->query_one("SELECT pg_backend_pid()")->integer(0));
      killed.get_future().wait();
      db_->execute("INSERT INTO items (id) VALUES (3)");
    });
  });
  const std::int64_t doomed_pid = writer_pid.get_future().get();
  // Queued behind the doomed transaction: the write connection is only free once it has failed.
  auto queued = std::async(std::launch::async, [&] {
    db_->transaction([&] { db_->execute("INSERT INTO items (id) VALUES (4)"); });
  });
  terminate(doomed_pid);
  // Reads go on while the doomed transaction is still open.
  EXPECT_EQ(count(*db_, "items"), 1);
  killed.set_value();
  EXPECT_THROW(doomed.get(), storage::StorageError);
  EXPECT_NO_THROW(queued.get());

  db_->transaction([&] { db_->execute("INSERT INTO items (id) VALUES (5)"); });
  EXPECT_EQ(count(*db_, "items"), 3);
  EXPECT_FALSE(db_->query_one("SELECT 1 FROM items WHERE id IN (2, 3)"));

  // A read connection dropped between requests: the read is simply sent again.
  terminate(db_->query_one("SELECT pg_backend_pid()")->integer(0));
  EXPECT_EQ(count(*db_, "items"), 3);
}

}  // namespace
}  // namespace zumbra
