// The periodic pass over held orders, run against storage directly so time can be moved on:
// stale held orders expire once, and passes racing on two connections release each order once.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "common/clock.h"
#include "marketplace/held_rules.h"
#include "marketplace/order_intake.h"
#include "marketplace/release.h"
#include "shifts/shift_repository.h"
#include "storage/migrations.h"
#include "storage/postgres_database.h"
#include "storage/sqlite_database.h"
#include "stores/store_repository.h"
#include "support/pg_schema.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace zumbra::marketplace {
namespace {

// Each test runs once per engine; PostgreSQL needs a server URL from the environment.
enum class Engine { kSqlite, kPostgres };

// Keeps what the consoles would have been told.
class AnnouncedEvents : public realtime::Publisher {
 public:
  void publish(const std::string& store_id, realtime::Event event) override {
    const std::lock_guard lock(mutex_);
    events_.emplace_back(store_id, event);
  }
  // Swaps the list out, so each check sees only what was published since the last take. The mutex
  // is there because the racing passes publish from two threads.
  std::vector<std::pair<std::string, realtime::Event>> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, realtime::Event>> events_;
};

class ReleaseSweepTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::kPostgres) {
      const auto url = testing::test_pg_url();
      if (!url) {
        // Setting ZUMBRA_REQUIRE_PG turns the missing URL into a failure instead of a skip.
        if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
        GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
      }
      // Each test gets a scratch schema, and schema_ is what later tells connect which engine to
      // use.
      schema_ = std::make_unique<testing::PgScratchSchema>(*url);
    }
    db_ = connect();
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    store_id_ = testing::add_test_store(*db_, "Loja de teste");
  }

  // Another connection to the same database, as a second instance would hold.
  std::unique_ptr<storage::Database> connect() {
    // Every connection opens the same scratch schema or the same SQLite file in the test's
    // temporary directory, so they all share one database.
    if (schema_) return std::make_unique<storage::PostgresDatabase>(schema_->url());
    return std::make_unique<storage::SqliteDatabase>(dir_.path() / "zumbra.db");
  }

  std::string state_of(const std::string& id) {
    return db_->query_one("SELECT state FROM marketplace_orders WHERE id = ?", {id})->text(0);
  }

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  // Declared after dir_ and schema_, so it is destroyed before the directory and schema it points
  // into.
  std::unique_ptr<storage::Database> db_;
  std::string store_id_;
  AnnouncedEvents events_;
};

TEST_P(ReleaseSweepTest, HeldOrdersNobodyDecidedAboutExpireOnce) {
  stores::StoreRepository stores(*db_);
  OrderIntake intake(*db_, stores, events_);
  MarketplaceOrder order;
  order.external_id = "esquecido";
  order.created_at = now_epoch_ms();
  order.customer_name = "Maria";
  order.customer_phone = "(12) 99999-0000";
  order.delivery_code = "1234";
  const auto received = intake.receive(store_id_, order);
  // Without an open shift the order is held, and the intake's own announcement is taken away
  // before the sweeps are checked.
  ASSERT_EQ(received.held, HeldReason::kNoShift);
  events_.take();

  const std::int64_t arrival = now_epoch_ms();
  // Each call passes the time where the previous pass ended and the current time, and the next
  // call starts where this one ended. This window stops one minute short of the held lifetime.
  sweep_held_orders(*db_, stores, events_, arrival, arrival + kHeldLifetimeMs - 60'000);
  EXPECT_EQ(state_of(received.id), "HELD");
  EXPECT_TRUE(events_.take().empty());

  // This window crosses the lifetime, so the order expires.
  sweep_held_orders(*db_, stores, events_, arrival + kHeldLifetimeMs - 60'000,
                    arrival + kHeldLifetimeMs + 60'000);
  EXPECT_EQ(state_of(received.id), "EXPIRED");
  // Never to be worked here, it keeps nothing of the customer.
  const auto customer = db_->query_one(
      "SELECT customer_name, customer_phone, delivery_code FROM marketplace_orders WHERE id = ?",
      {received.id});
  EXPECT_TRUE(customer->is_null(0) && customer->is_null(1) && customer->is_null(2));
  const auto told = events_.take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(store_id_, realtime::Event::HeldUpdated));

  // A later window finds it already expired: no second expiry and no event.
  sweep_held_orders(*db_, stores, events_, arrival + kHeldLifetimeMs + 60'000,
                    arrival + kHeldLifetimeMs + 120'000);
  EXPECT_TRUE(events_.take().empty());
}

TEST_P(ReleaseSweepTest, PassesRacingOnTwoConnectionsReleaseEachOrderOnce) {
  stores::StoreRepository stores(*db_);
  OrderIntake intake(*db_, stores, events_);
  const std::int64_t now = now_epoch_ms();
  const std::string shift_id = shifts::ShiftRepository(*db_).open(store_id_, now).id;
  constexpr int kOrders = 30;
  for (int i = 0; i < kOrders; ++i) {
    MarketplaceOrder order;
    order.external_id = "agendado-" + std::to_string(i);
    order.created_at = now;
    // Delivery is one hour away; the order is held as scheduled.
    order.scheduled_delivery_at = now + 60 * 60'000;  // released 30 minutes from now
    order.confirmed_at = now;
    ASSERT_EQ(intake.receive(store_id_, order).held, HeldReason::kScheduled);
  }
  // An unconfirmed one is left for the operator.
  MarketplaceOrder unconfirmed;
  unconfirmed.external_id = "sem-confirmar";
  unconfirmed.created_at = now;
  unconfirmed.scheduled_delivery_at = now + 60 * 60'000;
  // Left unconfirmed, so the sweep does not release it.
  intake.receive(store_id_, unconfirmed);
  events_.take();

  // At 45 minutes the window crosses the release time of all thirty orders.
  const std::int64_t later = now + 45 * 60'000;
  std::vector<std::thread> passes;
  for (int i = 0; i < 2; ++i) {
    // Each thread sweeps the same window on a connection of its own, sharing only the event
    // recorder.
    passes.emplace_back([&] {
      const auto connection = connect();
      const stores::StoreRepository own_stores(*connection);
      sweep_held_orders(*connection, own_stores, events_, now, later);
    });
  }
  for (std::thread& pass : passes) pass.join();

  const auto rows = db_->query(
      "SELECT external_order_id FROM orders WHERE shift_id = ? AND source = 'IFOOD'", {shift_id});
  std::set<std::string> entered;
  for (const auto& row : rows) entered.insert(row.text(0));
  // Thirty rows with thirty distinct external ids: none entered twice and none was missed.
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(kOrders));
  EXPECT_EQ(entered.size(), static_cast<std::size_t>(kOrders));
  EXPECT_FALSE(entered.contains("sem-confirmar"));
  // Only the unconfirmed order is still held.
  EXPECT_EQ(
      db_->query_one("SELECT COUNT(*) FROM marketplace_orders WHERE state = 'HELD'")->integer(0),
      1);
  // Whoever released them announced it to the store.
  const auto told = events_.take();
  EXPECT_GE(told.size(), 2u);
  for (const auto& [store, event] : told) EXPECT_EQ(store, store_id_);
}

TEST_P(ReleaseSweepTest, AScheduledOrderThatCannotEnterIsAnnouncedWhenItsTimeComes) {
  stores::StoreRepository stores(*db_);
  OrderIntake intake(*db_, stores, events_);
  const std::int64_t now = now_epoch_ms();
  MarketplaceOrder order;
  order.external_id = "agendado-sem-turno";
  order.created_at = now;
  order.scheduled_delivery_at = now + 60 * 60'000;  // released 30 minutes from now
  const auto received = intake.receive(store_id_, order);
  ASSERT_EQ(received.held, HeldReason::kScheduled);
  events_.take();

  constexpr std::int64_t kMinute = 60'000;
  // The first window ends at 10 minutes, before the release time.
  sweep_held_orders(*db_, stores, events_, now, now + 10 * kMinute);
  EXPECT_TRUE(events_.take().empty());
  // Its time came with no shift open: it stays, and the consoles hear that it changed.
  sweep_held_orders(*db_, stores, events_, now + 10 * kMinute, now + 31 * kMinute);
  EXPECT_EQ(state_of(received.id), "HELD");
  const auto told = events_.take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(store_id_, realtime::Event::HeldUpdated));
  // It was announced only once; the next window says nothing.
  sweep_held_orders(*db_, stores, events_, now + 31 * kMinute, now + 40 * kMinute);
  EXPECT_TRUE(events_.take().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReleaseSweepTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                           // Names the two instantiations Sqlite and Postgres in the test output.
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace zumbra::marketplace
