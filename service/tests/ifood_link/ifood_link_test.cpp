// The iFood link against the local stand-in of iFood's API: which linked stores iFood lets the
// service act for and how they are doing (read sparingly, one failing store not failing the
// others), a store's registration, pauses, hours, order details, cancellation and the notices.
#include <gtest/gtest.h>

#include "ifood/fake_ifood_api.h"
#include "ifood/ifood_test_client.h"
#include "ifood_link/ifood_orders.h"
#include "marketplace/ifood_link/ifood_link.h"
#include "marketplace/merchant_links.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using nlohmann::json;
using testing::Engine;
using testing::FakeIfoodApi;
using testing::IfoodTestClient;

// A status answer with one DELIVERY operation that is available and in state OK; the tests expect
// both merchants() and merchant() to report such a store as open == true with an empty message.
constexpr const char* kOpen =
    R"([{"operation":"DELIVERY","salesChannel":"IFOOD","available":true,"state":"OK"}])";
// An unavailable operation in state ERROR that carries a message title; the first test expects a
// store answering this to be authorised, with open == false and a non-empty message.
constexpr const char* kClosed =
    R"([{"operation":"DELIVERY","salesChannel":"IFOOD","available":false,"state":"ERROR",
         "message":{"title":"Loja desconectada"}}])";

// Each test gets its own SQLite database with every migration applied, one store, and two
// merchants known to fake_: m-centro has a full registration and is open, and m-norte has only a
// name and is closed. Ids never added to fake_, such as m-sem-acesso or m-nenhuma, are expected to
// come back as not authorised or IFOOD_NOT_FOUND.
class IfoodLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = engines_.open(Engine::kSqlite);
    // Migrations run before the store is added, so the tables it is written into exist.
    storage::apply_migrations(*db_, storage::all_migrations(), client_.now_ms);
    store_id_ = testing::add_test_store(*db_, "Pizzaria Central", client_.now_ms);
    // Country and latitude are given here but are expected to be missing from the registration
    // that merchant() returns.
    fake_.add_merchant({{"id", "m-centro"},
                        {"name", "Pizzaria Central - Centro"},
                        {"corporateName", "Pizzaria Central LTDA"},
                        {"description", "Pizzas"},
                        {"address",
                         {{"street", "Rua das Flores"},
                          {"number", "123"},
                          {"district", "Centro"},
                          {"city", "São Paulo"},
                          {"state", "SP"},
                          {"postalCode", "01310-100"},
                          {"country", "BR"},
                          {"latitude", -23.55}}}},
                       json::parse(kOpen));
    // With only id and name, this store's registration reduces to its name alone.
    fake_.add_merchant({{"id", "m-norte"}, {"name", "Pizzaria Central - Norte"}},
                       json::parse(kClosed));
  }

  // Stores each id as an active link of the fixture store and returns the same links as values.
  // merchants() is handed the returned list, while the stored rows are where IfoodLink keeps
  // iFood's name.
  std::vector<MerchantLink> links(std::vector<std::string> ids) {
    std::vector<MerchantLink> result;
    for (auto& id : ids) {
      add_link(*db_, store_id_, id, "Loja " + id, std::nullopt, client_.now_ms);
      result.push_back({id, "Loja " + id, std::nullopt});
    }
    return result;
  }

  // The clock reads client_.now_ms under client_.mutex, so client_.advance() moves the link's time
  // forward and ages its caches without any sleeping.
  IfoodLink link() {
    return IfoodLink(client_.api(), *db_, [this] {
      const std::lock_guard lock(client_.mutex);
      return client_.now_ms;
    });
  }

  // Returns the Failure carried by an IfoodError. If call returns normally, a default Failure
  // comes back, so a check on its code fails instead of aborting the test. Any other exception
  // type propagates.
  template <typename Call>
  static ifood::Failure failure_of(Call call) {
    try {
      call();
    } catch (const ifood::IfoodError& error) {
      return error.failure();
    }
    return {};
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::string store_id_;
  FakeIfoodApi fake_;
  // client_ is built from fake_, so fake_ must stay declared above it: members are initialised in
  // declaration order.
  IfoodTestClient client_{fake_};
};

TEST_F(IfoodLinkTest, TellsWhichLinkedStoresIFoodAuthorisedAndHowTheyAre) {
  IfoodLink ifood = link();
  // The answer keeps the order of the links it was given, which is why the states are checked by
  // index.
  const auto states = ifood.merchants(store_id_, links({"m-centro", "m-norte", "m-sem-acesso"}));
  ASSERT_EQ(states.size(), 3u);

  EXPECT_EQ(states[0].merchant_id, "m-centro");
  EXPECT_TRUE(states[0].authorised);
  EXPECT_EQ(states[0].ifood_name, "Pizzaria Central - Centro");
  EXPECT_EQ(states[0].open, std::optional(true));
  EXPECT_EQ(states[0].message, "");

  EXPECT_TRUE(states[1].authorised);
  EXPECT_EQ(states[1].open, std::optional(false));
  EXPECT_NE(states[1].message, "");

  EXPECT_FALSE(states[2].authorised);
  EXPECT_EQ(states[2].open, std::nullopt);
  EXPECT_EQ(states[2].message, kNotAuthorisedMessage);
  // Two status requests, one for each authorised store; the unauthorised one is answered from the
  // list alone.
  EXPECT_EQ(fake_.count("/status"), 2u);  // none asked for the store iFood does not let us see

  // iFood's name is kept with the link for when iFood cannot be asked.
  EXPECT_EQ(active_link(*db_, store_id_, "m-centro")->ifood_name, "Pizzaria Central - Centro");
}

TEST_F(IfoodLinkTest, ReadsTheListAndStatusesSparinglyAndAfreshWhenTheyAge) {
  IfoodLink ifood = link();
  const auto linked = links({"m-centro"});
  ifood.merchants(store_id_, linked);
  ifood.merchants(store_id_, linked);
  // The list path is also a prefix of each single store's path under /merchants/, so taking away
  // the /merchants/ requests leaves only the requests for the list itself. The second call is
  // answered from the cache.
  EXPECT_EQ(fake_.count("/merchant/v1.0/merchants") - fake_.count("/merchants/"), 1u);
  EXPECT_EQ(fake_.count("/status"), 1u);

  // Advancing exactly kStatusMs is enough to make the status stale. The list is still fresh after
  // this, which shows kAuthorisedListMs is longer than kStatusMs.
  client_.advance(std::chrono::milliseconds(IfoodLink::kStatusMs));
  ifood.merchants(store_id_, linked);
  EXPECT_EQ(fake_.count("/status"), 2u);
  EXPECT_EQ(fake_.count("/merchant/v1.0/merchants") - fake_.count("/merchants/"), 1u);

  // Its age is now kStatusMs + kAuthorisedListMs, which is past the list's lifetime, so the list
  // is read again.
  client_.advance(std::chrono::milliseconds(IfoodLink::kAuthorisedListMs));
  ifood.merchants(store_id_, linked);
  EXPECT_EQ(fake_.count("/merchant/v1.0/merchants") - fake_.count("/merchants/"), 2u);
  // No links in, no states out.
  EXPECT_TRUE(ifood.merchants(store_id_, {}).empty());
}

TEST_F(IfoodLinkTest, OneStoreIFoodCannotSpeakForDoesNotFailTheList) {
  IfoodLink ifood = link();
  // Only this store's status request fails, and only once.
  fake_.fail_next("/merchants/m-norte/status", 404, 1);
  const auto states = ifood.merchants(store_id_, links({"m-centro", "m-norte"}));
  EXPECT_EQ(states[0].open, std::optional(true));
  // A store whose status fails reads as unknown (nullopt) rather than closed, and it carries a
  // message.
  EXPECT_EQ(states[1].open, std::nullopt);
  EXPECT_NE(states[1].message, "");

  // Without the list of authorised stores nothing can be said: the whole answer fails.
  IfoodLink fresh = link();
  // 429 with a retry-after of 3600 seconds is expected to come back as IFOOD_RATE_LIMITED carrying
  // those 3600 seconds.
  fake_.fail_next("/merchant/v1.0/merchants", 429, 1, 3600);
  const ifood::Failure failure =
      failure_of([&] { fresh.merchants(store_id_, links({"m-centro"})); });
  EXPECT_EQ(failure.code, "IFOOD_RATE_LIMITED");
  EXPECT_EQ(failure.retry_after_seconds, std::optional(3600));
}

TEST_F(IfoodLinkTest, GivesAStoresRegistrationAndFreshStatus) {
  IfoodLink ifood = link();
  ifood.merchants(store_id_, links({"m-centro"}));
  const MerchantDetail detail = ifood.merchant(store_id_, "m-centro");
  // One status request comes from merchants() and one from merchant(), even though the first is
  // still fresh.
  EXPECT_EQ(fake_.count("/status"), 2u);  // the detail never answers from the cache
  EXPECT_EQ(detail.open, std::optional(true));
  EXPECT_EQ(detail.operations.size(), 1u);
  // The registration keeps name, corporate name, description and the address without country or
  // latitude; the id is not part of it.
  EXPECT_EQ(detail.registration, (json{{"name", "Pizzaria Central - Centro"},
                                       {"corporateName", "Pizzaria Central LTDA"},
                                       {"description", "Pizzas"},
                                       {"address",
                                        {{"street", "Rua das Flores"},
                                         {"number", "123"},
                                         {"district", "Centro"},
                                         {"city", "São Paulo"},
                                         {"state", "SP"},
                                         {"postalCode", "01310-100"}}}}));

  EXPECT_EQ(ifood.merchant(store_id_, "m-norte").registration,
            (json{{"name", "Pizzaria Central - Norte"}}));
  // An id iFood does not know surfaces as an IfoodError with code IFOOD_NOT_FOUND.
  EXPECT_EQ(failure_of([&] { ifood.merchant(store_id_, "m-nenhuma"); }).code, "IFOOD_NOT_FOUND");
}

TEST_F(IfoodLinkTest, PausesAStoreListsAndEndsThePause) {
  IfoodLink ifood = link();
  const std::int64_t now = client_.now_ms;
  // The pause starts at now and lasts 30 minutes, so end_ms = now + 30 × 60 000 = now + 1 800 000.
  const Pause created =
      ifood.create_pause(store_id_, "m-centro", "Falta de motoboys", now, 30, -180);
  EXPECT_EQ(created.description, "Falta de motoboys");
  EXPECT_EQ(created.start_ms, now);
  EXPECT_EQ(created.end_ms, now + 30 * 60'000);

  const auto listed = ifood.pauses(store_id_, "m-centro");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].id, created.id);
  EXPECT_EQ(listed[0].end_ms, created.end_ms);

  ifood.end_pause(store_id_, "m-centro", created.id);
  EXPECT_TRUE(ifood.pauses(store_id_, "m-centro").empty());
  // Ending a pause that is already over is refused with IFOOD_NOT_FOUND; it is not treated as
  // done.
  EXPECT_EQ(failure_of([&] { ifood.end_pause(store_id_, "m-centro", created.id); }).code,
            "IFOOD_NOT_FOUND");
}

TEST_F(IfoodLinkTest, ReplacesTheWeekAndReadsItBack) {
  IfoodLink ifood = link();
  // The Monday interval closes at 00:00, after it opens, and must still come back unchanged.
  const std::vector<ifood::HoursInterval> week = {{"MONDAY", "18:00", "00:00"},
                                                  {"TUESDAY", "11:00", "15:00"}};
  // The replacement returns the week as stored, which here is exactly what was sent.
  EXPECT_EQ(ifood.replace_opening_hours(store_id_, "m-centro", week), week);
  EXPECT_EQ(ifood.opening_hours(store_id_, "m-centro"), week);
}

TEST_F(IfoodLinkTest, GivesAnOrdersDetailsInTheConsolesShape) {
  IfoodLink ifood = link();
  fake_.add_order(testing::ifood_order("o-1", "m-centro"));
  const json details = ifood.order_details(store_id_, "o-1");
  EXPECT_EQ(details["customer"]["documentType"], "CPF");
  // 57.5 is the fixture's orderAmount, passed through as a number.
  EXPECT_EQ(details["total"]["orderAmount"], 57.5);
  EXPECT_EQ(details["items"][0]["options"][0]["customizations"][0]["name"], "Catupiry");
  EXPECT_EQ(failure_of([&] { ifood.order_details(store_id_, "o-nenhum"); }).code,
            "IFOOD_NOT_FOUND");
  // Ten failures in a row, so any retry the client makes also meets 503.
  fake_.fail_next("/orders/o-1", 503, 10);
  EXPECT_EQ(failure_of([&] { ifood.order_details(store_id_, "o-1"); }).code, "IFOOD_UNAVAILABLE");
}

TEST_F(IfoodLinkTest, AsksForCancellationWithIFoodsReasons) {
  IfoodLink ifood = link();
  fake_.add_order(testing::ifood_order("o-1", "m-centro"));
  fake_.set_cancellation_reasons(
      "o-1", json::parse(R"([{"cancelCodeId":"501","description":"Problemas de sistema"}])"));
  const auto reasons = ifood.cancellation_reasons(store_id_, "o-1");
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0].code, "501");
  EXPECT_EQ(reasons[0].description, "Problemas de sistema");

  // The reason is chosen by iFood's code, and that code is what reaches iFood in the
  // cancellationCode field.
  ifood.request_cancellation(store_id_, "o-1", "501", "Cliente ligou");
  const auto sent = fake_.cancellation_requests("o-1");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["cancellationCode"], "501");

  fake_.add_order(testing::ifood_order("o-2", "m-centro"));
  // An order without reasons set in fake_ yields an empty list, not a failure.
  EXPECT_TRUE(ifood.cancellation_reasons(store_id_, "o-2").empty());  // iFood offers none
}

TEST_F(IfoodLinkTest, CarriesReadyAndDispatchedButNotDelivered) {
  IfoodLink ifood = link();
  fake_.add_order(testing::ifood_order("o-1", "m-centro"));
  EXPECT_TRUE(ifood.carries(Notice::kReadyForPickup));
  EXPECT_TRUE(ifood.carries(Notice::kDispatched));
  EXPECT_FALSE(ifood.carries(Notice::kDelivered));

  ifood.tell(store_id_, "o-1", Notice::kReadyForPickup);
  ifood.tell(store_id_, "o-1", Notice::kDispatched);
  // Each notice reaches iFood as its own action, in the order told.
  EXPECT_EQ(fake_.order_actions("o-1"), (std::vector<std::string>{"readyToPickup", "dispatch"}));
  // Telling what iFood cannot hear is refused, never reported as done.
  EXPECT_EQ(failure_of([&] { ifood.tell(store_id_, "o-1", Notice::kDelivered); }).code,
            "IFOOD_REJECTED");
  // The refused notice sent nothing: only the two earlier actions are recorded.
  EXPECT_EQ(fake_.order_actions("o-1").size(), 2u);
}

TEST_F(IfoodLinkTest, ATokenRevokedMidwayIsRenewedWithoutTheConsoleNoticing) {
  IfoodLink ifood = link();
  const auto linked = links({"m-centro"});
  ifood.merchants(store_id_, linked);
  // Every token issued so far stops working, so the next request needs a new one.
  fake_.expire_tokens();
  EXPECT_EQ(ifood.merchant(store_id_, "m-centro").open, std::optional(true));
  // The first token served merchants(); the second was issued after the revocation, and merchant()
  // still answered.
  EXPECT_EQ(fake_.tokens_issued(), 2);
}

}  // namespace
}  // namespace zumbra::marketplace::ifood_link
