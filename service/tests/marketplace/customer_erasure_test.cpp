// iFood customers' data is erased a day after the order (a day after its scheduled time when it
// was scheduled), on both engines; manual orders keep theirs; what only matters for a while is
// pruned with it.
#include <gtest/gtest.h>

#include "marketplace/erasure/customer_data_erasure.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace {
namespace {

using erasure::kCustomerDataKeptMs;
using testing::Engine;

// Large enough that subtracting a month of milliseconds still gives a positive timestamp.
constexpr std::int64_t kNow = 10'000'000'000;
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// Traced against the cases: the day counts from the later of arrival and scheduled time, and
// strictly more than 24 hours must pass. Exactly 24 h is kept and 24 h plus a minute is expired;
// 30 h old but scheduled 10 h ago is kept; scheduled 48 h ahead is kept.
TEST(CustomerDataClock, CountsADayFromTheOrderOrFromItsScheduledTime) {
  struct Case {
    std::int64_t created_ago;
    std::optional<std::int64_t> scheduled_ago;  // negative: still to come
    bool expired;
  };
  for (const Case& c : std::vector<Case>{
           {24 * kHour - kMinute, std::nullopt, false},
           {24 * kHour, std::nullopt, false},
           {24 * kHour + kMinute, std::nullopt, true},
           {30 * kHour, 10 * kHour, false},
           {30 * kHour, 25 * kHour, true},
           {2 * kHour, -48 * kHour, false},
           {23 * kHour, 24 * kHour + kMinute, false},  // scheduled before it arrived: from arrival
       }) {
    // Turns the "ago" offsets into absolute times, so a negative offset gives a scheduled time in
    // the future.
    const std::optional<std::int64_t> scheduled =
        c.scheduled_ago ? std::optional<std::int64_t>(kNow - *c.scheduled_ago) : std::nullopt;
    EXPECT_EQ(erasure::customer_data_expired(kNow - c.created_ago, scheduled, kNow), c.expired)
        << c.created_ago / kMinute << " min ago";
  }
}

class CustomerErasureTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db_ = engines_.open(GetParam());
    // GTEST_SKIP in SetUp skips the test body when this engine is not available.
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    // Two stores, so the report can be checked for which stores had orders changed.
    for (const char* name : {"Pizzaria Centro", "Pizzaria Sul"}) {
      stores_.push_back(testing::add_test_store(*db_, name));
    }
  }

  // Fills the customer name and phone and both derived phone columns, so erasure can be checked on
  // all four.
  void order(const std::string& id, const std::string& source, std::int64_t created_at,
             std::optional<std::int64_t> scheduled_at = std::nullopt, int store = 0) {
    db_->execute(
        "INSERT INTO orders (id, store_id, source, status, created_at, scheduled_delivery_at,"
        " customer_name, customer_phone, customer_phone_digits, customer_phone_tail)"
        " VALUES (?, ?, ?, 'DELIVERED', ?, ?, 'Maria', '(12) 99123-4567', '12991234567',"
        " '91234567')",
        {id, stores_.at(store), source, created_at,
         scheduled_at ? storage::SqlParam(*scheduled_at) : storage::SqlParam(nullptr)});
  }

  // A HELD marketplace order for store 1, plus its sandbox details row linked through the external
  // id "ext-" + id, which also carries customer data.
  void held_order(const std::string& id, std::int64_t created_at) {
    db_->execute(
        "INSERT INTO marketplace_orders (id, store_id, external_order_id, customer_name,"
        " customer_phone, created_at, received_at, state, state_changed_at)"
        " VALUES (?, ?, ?, 'João', '12 3632-1000', ?, ?, 'HELD', ?)",
        {id, stores_.at(1), "ext-" + id, created_at, created_at, created_at});
    db_->execute(
        "INSERT INTO sandbox_order_details (store_id, external_order_id, details, customer,"
        " created_at) VALUES (?, ?, '{}', '{\"documentNumber\": \"12345678909\"}', ?)",
        {stores_.at(1), "ext-" + id, created_at});
  }

  // Name and phone must be kept or cleared together; a mismatch fails the test for that id. The
  // row must exist, since it is used without a check.
  bool has_customer(const std::string& table, const std::string& id) {
    const auto row = db_->query_one(
        "SELECT customer_name, customer_phone FROM " + table + " WHERE id = ?", {id});
    EXPECT_EQ(row->is_null(0), row->is_null(1)) << id;
    return !row->is_null(0);
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::vector<std::string> stores_;
};

TEST_P(CustomerErasureTest, IfoodCustomersAreErasedADayAfterTheirOrder) {
  // One minute inside the kept period against one minute past it.
  order("kept", "IFOOD", kNow - kCustomerDataKeptMs + kMinute);
  order("erased", "IFOOD", kNow - kCustomerDataKeptMs - kMinute);
  // Counts from the time it was scheduled for, 10 h ago, so it is kept; the next order counts from
  // 25 h ago and goes to store 1.
  order("scheduled-later", "IFOOD", kNow - 30 * kHour, kNow - 10 * kHour);
  order("scheduled-long-ago", "IFOOD", kNow - 30 * kHour, kNow - 25 * kHour, 1);
  // A month old but its source is MANUAL, and only IFOOD orders are erased.
  order("manual", "MANUAL", kNow - 30 * 24 * kHour);
  held_order("held-old", kNow - 25 * kHour);
  held_order("held-new", kNow - 2 * kHour);

  const auto report = erasure::erase_expired(*db_, kNow);
  // The erased order plus the scheduled-long-ago one.
  EXPECT_EQ(report.orders, 2);
  EXPECT_EQ(report.marketplace_orders, 1);
  EXPECT_EQ(report.sandbox_details, 1);
  // Store 0 through the erased order and store 1 through the scheduled-long-ago one; held orders
  // are reported separately, only for store 1.
  EXPECT_EQ(report.stores_with_shift_orders, (std::set<std::string>{stores_[0], stores_[1]}));
  EXPECT_EQ(report.stores_with_held_orders, (std::set<std::string>{stores_[1]}));

  EXPECT_TRUE(has_customer("orders", "kept"));
  EXPECT_FALSE(has_customer("orders", "erased"));
  EXPECT_TRUE(has_customer("orders", "scheduled-later"));
  EXPECT_FALSE(has_customer("orders", "scheduled-long-ago"));
  EXPECT_TRUE(has_customer("orders", "manual"));
  EXPECT_FALSE(has_customer("marketplace_orders", "held-old"));
  EXPECT_TRUE(has_customer("marketplace_orders", "held-new"));
  // The derived phone columns are cleared along with the name and phone.
  const auto phone_keys = db_->query_one(
      "SELECT customer_phone_digits, customer_phone_tail FROM orders WHERE id = 'erased'");
  EXPECT_TRUE(phone_keys->is_null(0));
  EXPECT_TRUE(phone_keys->is_null(1));
  // The customer in the sandbox details is cleared only for the held order past its day.
  EXPECT_TRUE(db_->query_one("SELECT customer FROM sandbox_order_details WHERE"
                             " external_order_id = 'ext-held-old'")
                  ->is_null(0));
  EXPECT_FALSE(db_->query_one("SELECT customer FROM sandbox_order_details WHERE"
                              " external_order_id = 'ext-held-new'")
                   ->is_null(0));

  // A second pass, as another instance's, finds nothing left to do.
  const auto again = erasure::erase_expired(*db_, kNow);
  // Rows already cleared are not counted again.
  EXPECT_EQ(again.orders + again.marketplace_orders + again.sandbox_details, 0);
  EXPECT_TRUE(again.stores_with_shift_orders.empty());
}

TEST_P(CustomerErasureTest, PollingEventsAndAbandonedRequestsArePrunedWithIt) {
  // Inserts a polling event received at the given time.
  const auto event = [&](const std::string& id, std::int64_t received_at) {
    db_->execute(
        "INSERT INTO ifood_events (event_id, merchant_id, external_order_id, code, full_code,"
        " received_at, outcome) VALUES (?, 'm1', 'o1', 'CFM', 'CONFIRMED', ?, 'APPLIED')",
        {id, received_at});
  };
  // One millisecond past the event retention period against an hour inside it.
  event("old", kNow - erasure::kEventsKeptMs - 1);
  event("recent", kNow - erasure::kEventsKeptMs + kHour);
  // Each request on an order of its own: an order has one open request at most.
  const auto request = [&](const std::string& id, const std::string& state,
                           std::int64_t requested_at) {
    held_order("held-" + id, kNow - kHour);
    db_->execute(
        "INSERT INTO marketplace_cancellation_requests (id, store_id, marketplace_order_id,"
        " cancellation_code, requested_at, state) VALUES (?, ?, ?, '501', ?, ?)",
        {id, stores_[1], "held-" + id, requested_at, state});
  };
  // All three are six minutes old; only the one still in SENDING is pruned, so DENIED and WAITING
  // requests stay whatever their age.
  request("abandoned", "SENDING", kNow - 6 * kMinute);
  request("decided", "DENIED", kNow - 6 * kMinute);
  request("waiting", "WAITING", kNow - 6 * kMinute);

  const auto report = erasure::erase_expired(*db_, kNow);
  EXPECT_EQ(report.events, 1);
  EXPECT_EQ(report.unsent_requests, 1);
  const auto remaining_events = db_->query("SELECT event_id FROM ifood_events");
  ASSERT_EQ(remaining_events.size(), 1u);
  EXPECT_EQ(remaining_events[0].text(0), "recent");
  // The decided and waiting requests remain.
  EXPECT_EQ(db_->query("SELECT id FROM marketplace_cancellation_requests").size(), 2u);

  // A request being sent right now is left alone.
  request("sending", "SENDING", kNow - kMinute);
  // One minute in SENDING is not yet abandoned, so the cutoff lies somewhere between one and six
  // minutes.
  EXPECT_EQ(erasure::erase_expired(*db_, kNow).unsent_requests, 0);
}

// Each test runs once per engine; engine_label names the instances.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerErasureTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace
