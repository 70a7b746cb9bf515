// The sandbox's answers about orders, on both engines: the details it keeps beside each order
// (the customer apart, so erasing it leaves the rest), the reasons it offers to cancel and the
// codes it accepts, the notices it was told, and the failures a test asks for.
#include <gtest/gtest.h>

#include "common/clock.h"
#include "marketplace/ifood/ifood_error.h"
#include "marketplace/order_intake.h"
#include "marketplace/sandbox/order_details_store.h"
#include "marketplace/sandbox/sandbox_marketplace.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;
using testing::Engine;

// A publisher that drops every event, given to OrderIntake so that receiving orders needs nothing
// listening.
class NobodyListens : public realtime::Publisher {
 public:
  void publish(const std::string&, realtime::Event) override {}
};

// Same helper as in the merchants test: returns the thrown IfoodError's Failure, or records a test
// failure and returns a value-initialised one.
template <class Call>
ifood::Failure failure_of(Call call) {
  try {
    call();
  } catch (const ifood::IfoodError& error) {
    return error.failure();
  }
  ADD_FAILURE() << "the call did not fail";
  return {};
}

// Each test gets a fresh database on its engine and is skipped when that engine cannot be opened.
class SandboxOrdersTest : public ::testing::TestWithParam<Engine> {
 protected:
  // The order matters: migrations before the store is added, and the repository before the intake
  // that takes it. The sandbox reads now_ through its lambda, so tests move its clock by changing
  // now_.
  void SetUp() override {
    db_ = engines_.open(GetParam());
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    store_id_ = testing::add_test_store(*db_, "Loja de teste");
    stores_ = std::make_unique<stores::StoreRepository>(*db_);
    intake_ = std::make_unique<OrderIntake>(*db_, *stores_, publisher_);
    sandbox_ = std::make_unique<SandboxMarketplace>(*db_, [this] { return now_; });
  }

  // An order as the sandbox door receives it: its extras first, then the order itself.
  void send(const std::string& external_id, const json& body) {
    // The extras are saved in their own transaction before the intake receives the order, the same
    // order the sandbox door uses.
    db_->transaction([&] {
      sandbox::save_order_extras(*db_, store_id_, external_id, sandbox::read_order_extras(body),
                                 now_);
    });
    MarketplaceOrder order;
    order.external_id = external_id;
    // created_at comes from the real clock, not now_. confirmed_at equals it, so the order arrives
    // already confirmed.
    order.created_at = now_epoch_ms();
    order.confirmed_at = order.created_at;
    intake_->receive(store_id_, order);
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::string store_id_;
  std::unique_ptr<stores::StoreRepository> stores_;
  NobodyListens publisher_;
  std::unique_ptr<OrderIntake> intake_;
  std::int64_t now_ = 1'800'000'000'000;
  std::unique_ptr<SandboxMarketplace> sandbox_;
};

// The details come back in the console's shape. With no payments sent, payments is an object with
// an empty methods array, and the cancellation reasons are not shown among them.
TEST_P(SandboxOrdersTest, DetailsComeBackInTheConsolesShapeWithTheCustomerUntilItIsErased) {
  send("p1", json::parse(R"({"details": {
      "customer": {"documentNumber": "12345678901", "documentType": "CPF"},
      "items": [{"quantity": 2, "name": "Esfiha", "totalPrice": 12}],
      "total": {"orderAmount": 12}}})"));
  const json details = sandbox_->order_details(store_id_, "p1");
  EXPECT_EQ(details.at("customer"),
            json({{"documentNumber", "12345678901"}, {"documentType", "CPF"}}));
  EXPECT_EQ(details.at("items").at(0).at("name"), "Esfiha");
  EXPECT_EQ(details.at("total").at("orderAmount"), 12);
  EXPECT_EQ(details.at("payments"), json({{"methods", json::array()}}));
  EXPECT_FALSE(details.contains("sandboxCancellationReasons"));

  // The erasure clears the customer column and nothing else.
  db_->execute("UPDATE sandbox_order_details SET customer = NULL WHERE external_order_id = 'p1'");
  const json erased = sandbox_->order_details(store_id_, "p1");
  EXPECT_EQ(erased.at("customer"), nullptr);
  EXPECT_EQ(erased.at("items"), details.at("items"));

  // Sent again, an order keeps the details it came with.
  send("p1", json::parse(R"({"details": {"items": []}})"));
  EXPECT_EQ(sandbox_->order_details(store_id_, "p1").at("items").size(), 1u);

  // An unknown order, or a known order asked for under another store, gets IFOOD_NOT_FOUND.
  const auto unknown = failure_of([&] { sandbox_->order_details(store_id_, "p9"); });
  EXPECT_EQ(unknown.code, "IFOOD_NOT_FOUND");
  EXPECT_EQ(unknown.message, "O iFood não encontrou este pedido.");
  EXPECT_EQ(failure_of([&] { sandbox_->order_details("outra-loja", "p1"); }).code,
            "IFOOD_NOT_FOUND");
}

// padrao sends no reasons, proprio sends its own list, and nenhum sends an empty list.
TEST_P(SandboxOrdersTest, ReasonsAreOfferedUntilTheOrderIsOverAndOnlyTheirCodesAreAccepted) {
  send("padrao", json::object());
  send("proprio", json::parse(R"({"cancellationReasons": [
      {"cancelCodeId": "900", "description": "Loja fechada"}]})"));
  send("nenhum", json::parse(R"({"cancellationReasons": []})"));

  // An order sent without reasons is offered three by default. An explicit empty list is kept as
  // no reasons at all.
  EXPECT_EQ(sandbox_->cancellation_reasons(store_id_, "padrao").size(), 3u);
  const auto own = sandbox_->cancellation_reasons(store_id_, "proprio");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].code, "900");
  EXPECT_EQ(own[0].description, "Loja fechada");
  EXPECT_TRUE(sandbox_->cancellation_reasons(store_id_, "nenhum").empty());

  // Only a code from the order's own list is accepted; 501 is rejected for proprio, and any code
  // is rejected for nenhum.
  EXPECT_NO_THROW(sandbox_->request_cancellation(store_id_, "proprio", "900", "Sem gás"));
  EXPECT_EQ(
      failure_of([&] { sandbox_->request_cancellation(store_id_, "proprio", "501", ""); }).code,
      "IFOOD_REJECTED");
  EXPECT_EQ(
      failure_of([&] { sandbox_->request_cancellation(store_id_, "nenhum", "501", ""); }).code,
      "IFOOD_REJECTED");

  // Once an order is cancelled or concluded, it offers no more reasons.
  intake_->cancel(store_id_, "padrao");
  EXPECT_TRUE(sandbox_->cancellation_reasons(store_id_, "padrao").empty());
  intake_->conclude(store_id_, "proprio");
  EXPECT_TRUE(sandbox_->cancellation_reasons(store_id_, "proprio").empty());
}

TEST_P(SandboxOrdersTest, NoticesAreKeptPerStoreAndFaultsStopThem) {
  // Notices are listed per store in the order they were told, each stamped with now_. The 1,000 ms
  // step between the two shows as their difference, and the other store's notice is not in the
  // list.
  EXPECT_TRUE(sandbox_->carries(Notice::kDelivered));
  sandbox_->tell(store_id_, "p1", Notice::kReadyForPickup);
  now_ += 1'000;
  sandbox_->tell(store_id_, "p1", Notice::kDelivered);
  sandbox_->tell("outra-loja", "p7", Notice::kDispatched);
  const auto told = sandbox_->notices(store_id_);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].notice, Notice::kReadyForPickup);
  EXPECT_EQ(told[1].notice, Notice::kDelivered);
  EXPECT_EQ(told[1].at_ms - told[0].at_ms, 1'000);

  // A tell fault fails the call, and the failed notice is not added to the list.
  sandbox_->stores().add_fault(
      store_id_, {sandbox::FaultOperation::kTell, {"IFOOD_UNAVAILABLE", 1, std::nullopt}});
  EXPECT_EQ(failure_of([&] { sandbox_->tell(store_id_, "p1", Notice::kDispatched); }).code,
            "IFOOD_UNAVAILABLE");
  EXPECT_EQ(sandbox_->notices(store_id_).size(), 2u);  // a failed notice was not heard

  send("p2", json::object());
  // One fault per operation is added, each spent once. The order-details fault shows its
  // retry_after_seconds of 4.
  for (const auto operation :
       {sandbox::FaultOperation::kOrderDetails, sandbox::FaultOperation::kReasons,
        sandbox::FaultOperation::kCancellation}) {
    sandbox_->stores().add_fault(store_id_, {operation, {"IFOOD_RATE_LIMITED", 1, 4}});
  }
  EXPECT_EQ(failure_of([&] { sandbox_->order_details(store_id_, "p2"); }).retry_after_seconds, 4);
  EXPECT_EQ(failure_of([&] { sandbox_->cancellation_reasons(store_id_, "p2"); }).code,
            "IFOOD_RATE_LIMITED");
  EXPECT_EQ(failure_of([&] { sandbox_->request_cancellation(store_id_, "p2", "501", ""); }).code,
            "IFOOD_RATE_LIMITED");
  // With its fault spent, the same request succeeds, so 501 is among the three default reasons p2
  // offers.
  EXPECT_NO_THROW(sandbox_->request_cancellation(store_id_, "p2", "501", ""));
}

INSTANTIATE_TEST_SUITE_P(Engines, SandboxOrdersTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace
