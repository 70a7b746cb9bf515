// A cancellation request from the console to iFood on both engines: recorded before iFood is
// asked so that it goes once, shown on the order only when iFood took it, forgotten when iFood
// could not take it, and left alone when iFood's decision arrived first.
#include <gtest/gtest.h>

#include <functional>

#include "http/api_error.h"
#include "marketplace/cancellation_requests.h"
#include "marketplace/ifood/ifood_error.h"
#include "marketplace/ifood_routes/cancellation_flow.h"
#include "marketplace/order_intake.h"
#include "shifts/shift_repository.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"
#include "users/user_repository.h"

namespace zumbra::marketplace {
namespace {

using testing::Engine;

// Keeps every published event in order and ignores the channel, so a test can check exactly which
// console events one cancellation produced, or that it produced none.
class CountingConsoles : public realtime::Publisher {
 public:
  void publish(const std::string&, realtime::Event event) override { events.push_back(event); }
  std::vector<realtime::Event> events;
};

// The marketplace as far as cancellation goes: records what it was asked and answers as the
// test says; every other call is the "not configured" answer.
class CancellationDesk : public NoMarketplace {
 public:
  // Joins the four arguments with "|" so a whole request can be compared against one expected
  // string. The call is recorded before `answer` runs, so a call that throws still counts as
  // asked: the second test expects two entries after one failed ask and one accepted ask.
  void request_cancellation(const std::string& store_id, const std::string& external_id,
                            const std::string& code, const std::string& note) override {
    asked.push_back(store_id + "|" + external_id + "|" + code + "|" + note);
    // An empty `answer` stands for iFood taking the request. Tests set it to throw an IfoodError,
    // or to record iFood's decision while the call is still in progress.
    if (answer) answer();
  }
  std::vector<std::string> asked;
  std::function<void()> answer;
};

// Each test runs once per storage engine listed in the INSTANTIATE_TEST_SUITE_P at the end of the
// file.
class CancellationFlowTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db_ = engines_.open(GetParam());
    // A null database means that engine cannot be used here, so the test is skipped with the
    // reason the helper gives.
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    // Every request in these tests is made as this cashier of a fresh test store.
    caller_.store_id = testing::add_test_store(*db_, "Pizzaria Centro");
    caller_.user_id = users::UserRepository(*db_)
                          .insert(caller_.store_id, "Caixa", "caixa@exemplo.com.br", "hash",
                                  auth::Role::kCashier, 1'000)
                          .id;
  }

  // Pushes one marketplace order through OrderIntake at time 2000. Only with `in_shift` is a shift
  // opened first; the first test then requires `order_id` to be set, and `ask` picks its console
  // event from whether it is.
  OrderIntake::Received receive(const std::string& external_id, bool in_shift) {
    const stores::StoreRepository stores(*db_);
    if (in_shift) shifts::ShiftRepository(*db_).open(caller_.store_id, 2'000);
    MarketplaceOrder order;
    order.external_id = external_id;
    order.street_name = "Rua das Flores";
    order.street_number = "10";
    order.neighborhood = "Centro";
    order.created_at = 2'000;
    order.confirmed_at = 2'000;
    return OrderIntake(*db_, stores, consoles_).receive(caller_.store_id, order);
  }

  void ask(const OrderIntake::Received& order, const std::string& external_id,
           std::optional<std::string> note = std::nullopt) {
    // The reason is code "501" plus the optional note. The target pairs the marketplace order's id
    // with the external id iFood knows. The event is DashboardUpdated for an order that reached
    // the shift and HeldUpdated for one still held.
    request_cancellation(
        *db_, desk_, consoles_, caller_, {"501", std::move(note)},
        [&] {
          return CancellationTarget{order.id, external_id};
        },
        order.order_id ? realtime::Event::DashboardUpdated : realtime::Event::HeldUpdated);
  }

  // Returns an empty optional when the column is null. The id is bound as a parameter, but the
  // table name is spliced into the SQL, so only literal table names are passed here.
  std::optional<std::int64_t> requested_at(const std::string& table, const std::string& id) {
    return db_->query_one("SELECT cancellation_requested_at FROM " + table + " WHERE id = ?", {id})
        ->optional_integer(0);
  }

  // Counts request rows in every state. A count of 0 after a failed ask shows the recorded request
  // was deleted again.
  std::int64_t requests() {
    return db_->query_one("SELECT COUNT(*) FROM marketplace_cancellation_requests")->integer(0);
  }

  // Declared before `db_`, so `db_` is destroyed first while `engines_` still exists.
  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  auth::Caller caller_;
  CountingConsoles consoles_;
  CancellationDesk desk_;
};

// The status and code a call was refused with.
std::pair<int, std::string> refusal(const std::function<void()>& call) {
  // Turns an ApiError into its status and code. A call that does not throw yields {0, "accepted"},
  // so a test that expects a refusal fails with a readable value. Other exception types propagate.
  try {
    call();
  } catch (const http::ApiError& error) {
    return {error.status(), error.code()};
  }
  return {0, "accepted"};
}

TEST_P(CancellationFlowTest, IfoodTakesItOnceAndTheShiftOrderShowsIt) {
  const auto order = receive("ifood-1", true);
  ASSERT_TRUE(order.order_id);
  // Clears the events from intake so that only those caused by the cancellation are compared.
  consoles_.events.clear();
  ask(order, "ifood-1", "Cliente desistiu");
  EXPECT_EQ(desk_.asked,
            std::vector<std::string>{caller_.store_id + "|ifood-1|501|Cliente desistiu"});
  // The request stays WAITING while iFood decides, and it is visible on both the marketplace order
  // and the shift order.
  EXPECT_EQ(open_cancellation_request_of(*db_, order.id)->state, "WAITING");
  EXPECT_TRUE(requested_at("marketplace_orders", order.id));
  EXPECT_TRUE(requested_at("orders", *order.order_id));
  EXPECT_EQ(consoles_.events, std::vector<realtime::Event>{realtime::Event::DashboardUpdated});

  // A second click while iFood decides never reaches iFood.
  EXPECT_EQ(refusal([&] { ask(order, "ifood-1"); }),
            std::make_pair(409, std::string("CANCELLATION_ALREADY_REQUESTED")));
  // The refused second ask made no new marketplace call and added no row.
  EXPECT_EQ(desk_.asked.size(), 1u);
  EXPECT_EQ(requests(), 1);
}

TEST_P(CancellationFlowTest, AFailedAskIsForgottenAndMayBeRepeated) {
  const auto held = receive("ifood-2", false);
  consoles_.events.clear();
  // A 503 from iFood reaches the console as a 502 with code IFOOD_UNAVAILABLE.
  desk_.answer = [] {
    throw ifood::IfoodError(ifood::failure_for({.http_status = 503}, ifood::Subject::kOrder));
  };
  EXPECT_EQ(refusal([&] { ask(held, "ifood-2"); }),
            std::make_pair(502, std::string("IFOOD_UNAVAILABLE")));
  // No row, no timestamp and no event: the failed request left no trace.
  EXPECT_EQ(requests(), 0);
  EXPECT_FALSE(requested_at("marketplace_orders", held.id));
  EXPECT_TRUE(consoles_.events.empty());

  // With the failure cleared the desk accepts, and the repeat is allowed because the earlier
  // record is gone.
  desk_.answer = nullptr;
  ask(held, "ifood-2");
  EXPECT_EQ(desk_.asked.size(), 2u);
  EXPECT_TRUE(requested_at("marketplace_orders", held.id));
  EXPECT_EQ(consoles_.events, std::vector<realtime::Event>{realtime::Event::HeldUpdated});
}

TEST_P(CancellationFlowTest, IfoodsDecisionArrivingFirstIsNotOverwritten) {
  const auto held = receive("ifood-3", false);
  // iFood accepts (an event on another thread of the service) before its answer comes back.
  desk_.answer = [&] { cancellation_accepted(*db_, held.id, 2'500); };
  consoles_.events.clear();
  ask(held, "ifood-3");
  // The flow found the request no longer waiting, so it neither stamped the order nor notified the
  // consoles.
  EXPECT_FALSE(requested_at("marketplace_orders", held.id));
  EXPECT_TRUE(consoles_.events.empty());
  EXPECT_EQ(db_->query_one("SELECT state FROM marketplace_cancellation_requests")->text(0),
            "ACCEPTED");
}

INSTANTIATE_TEST_SUITE_P(Engines, CancellationFlowTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace
