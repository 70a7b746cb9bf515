// What the marketplace hears through the real service and the sandbox: the route leaving, the
// delivery, the counter pick-up, and the store's "order ready", on both engines; nothing for
// orders taken by phone.
#include <chrono>
#include <thread>

#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// Sets up one store's day through the real API: the cashier of store 0 opens a shift and every
// courier the store lists is attached to it, and the helpers below share the shift id, the courier
// ids and the count of routes sent out.
struct Store {
  explicit Store(MarketplaceService& service)
      : cashier(service.sign_in(0, "CASHIER")), ifood(service.sandbox(0)) {
    // The shift must be open first, because each courier is attached through a URL that carries
    // its id.
    shift_id = cashier.expect(201, cashier.post("/shift/open")).at("id");
    // Each courier can later carry one route, so a test can dispatch at most as many routes as the
    // store has couriers; past that, courier_ids.at throws.
    for (const json& courier : cashier.expect(200, cashier.get("/motoboy/store"))) {
      courier_ids.push_back(courier.at("id"));
      cashier.expect(201, cashier.post("/shift/" + shift_id + "/motoboy",
                                       {{"motoboyId", courier_ids.back()}, {"dailyRate", 50}}));
    }
  }

  // A confirmed iFood order placed in the shift; returns its shift order id.
  std::string ifood_order(const std::string& ifood_id, const std::string& fulfillment,
                          bool confirmed = true) {
    // The order comes in through the sandbox, as the marketplace would send it. The returned
    // orderId is the service's own order id, not the iFood id; passing confirmed as false leaves
    // it unconfirmed for the refusal checks.
    const json sent = ifood.send_order({{"ifoodOrderId", ifood_id},
                                        {"fulfillment", fulfillment},
                                        {"confirmed", confirmed},
                                        {"streetName", "Rua das Flores"},
                                        {"streetNumber", "10"},
                                        {"neighborhood", "Centro"}});
    return sent.at("orderId");
  }

  // Each route with a courier of its own: a courier has one open route at a time.
  std::string route_out(const std::string& order_id) {
    // routes_out++ gives the first route courier_ids[0], the second courier_ids[1], and so on.
    const json body = {{"shiftId", shift_id},
                       {"orderIds", {order_id}},
                       {"motoboyId", courier_ids.at(routes_out++)}};
    const std::string route = cashier.expect(201, cashier.post("/route", body)).at("id");
    // Creating the route is not enough: only the dispatch PATCH sends it out, and that is what the
    // tests expect to produce DISPATCHED.
    cashier.expect(204, cashier.patch("/route/" + route + "/dispatch"));
    return route;
  }

  // Reads every notice the sandbox has heard so far, for all orders of every test step, through
  // the sandbox peer's own caller rather than the cashier.
  json notices() {
    return ifood.caller().expect(200, ifood.caller().get(ifood.base() + "/notices"));
  }

  // The notices told about one order, once `count` of them arrived (the outbox runs on its own
  // clock) or the wait ran out.
  std::vector<std::string> notices_of(const std::string& ifood_id, std::size_t count) {
    std::vector<std::string> told;
    // Polls up to 150 times, 100 ms apart, about 15 s in all. The list is rebuilt on each try
    // because notices() always returns everything heard.
    for (int attempt = 0; attempt < 150; ++attempt) {
      told.clear();
      for (const json& notice : notices()) {
        if (notice.at("ifoodOrderId") == ifood_id) told.push_back(notice.at("notice"));
      }
      // The check is ">=", so a notice beyond count is still returned and the caller's exact
      // comparison catches it. If time runs out, the shorter list is returned and the comparison
      // fails, showing what did arrive.
      if (told.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return told;
  }

  json order(const std::string& id) { return cashier.expect(200, cashier.get("/order/" + id)); }

  Caller cashier;
  SandboxPeer ifood;
  std::string shift_id;
  std::vector<std::string> courier_ids;
  std::size_t routes_out = 0;
};

// The phone order goes out on a route of its own so that its dispatch is seen to produce no
// notice. The total checked at the end is 5: two for rota-1 and one each for rota-2, rota-3 and
// balcao-1.
TEST_P(MarketplaceApiTest, TheMarketplaceHearsTheRouteLeaveAndTheDelivery) {
  Store store(*service_);
  const std::string own = store.ifood_order("rota-1", "OWN_DELIVERY");
  const json manual = store.cashier.expect(
      201, store.cashier.post("/order/manual", {{"streetName", "Rua B"}, {"streetNumber", "5"}}));
  store.route_out(own);
  store.route_out(manual.at("id"));
  EXPECT_EQ(store.notices_of("rota-1", 1), (std::vector<std::string>{"DISPATCHED"}));

  store.cashier.expect(204,
                       store.cashier.patch("/order/" + own + "/delivered", {{"delivered", true}}));
  EXPECT_EQ(store.notices_of("rota-1", 2), (std::vector<std::string>{"DISPATCHED", "DELIVERED"}));

  // An order added to the route while it is out leaves with it.
  const std::string added = store.ifood_order("rota-2", "OWN_DELIVERY");
  const std::string leaving = store.ifood_order("rota-3", "OWN_DELIVERY");
  const std::string route = store.route_out(leaving);
  // The route is already out, so putting the never-routed rota-2 order on it makes that order
  // leave too, and it gets its own DISPATCHED.
  store.cashier.expect(
      204, store.cashier.put("/route/" + route + "/orders", {{"orderIds", {leaving, added}}}));
  EXPECT_EQ(store.notices_of("rota-2", 1), (std::vector<std::string>{"DISPATCHED"}));

  // Handed over at the counter.
  const std::string counter = store.ifood_order("balcao-1", "PICKUP");
  store.cashier.expect(204, store.cashier.patch("/order/" + counter + "/picked-up"));
  // Handing an order over at the counter is reported to the marketplace as DELIVERED, not as a
  // separate pickup notice.
  EXPECT_EQ(store.notices_of("balcao-1", 1), (std::vector<std::string>{"DELIVERED"}));
  // Nothing else was told: the phone order is not the marketplace's.
  EXPECT_EQ(store.notices().size(), 5u);
}

TEST_P(MarketplaceApiTest, TheStoreTellsIfoodAnOrderIsReadyOnce) {
  Store store(*service_);
  const std::string pickup = store.ifood_order("pronto-1", "PICKUP");
  // ifoodReadyAt stays null until the store marks the order ready.
  EXPECT_TRUE(store.order(pickup).at("ifoodReadyAt").is_null());
  // Delivered while the request waits: the notice is there when it answers.
  store.cashier.expect(204, store.cashier.post("/order/" + pickup + "/ifood-ready"));
  EXPECT_EQ(store.notices_of("pronto-1", 1), (std::vector<std::string>{"READY_FOR_PICKUP"}));
  EXPECT_FALSE(store.order(pickup).at("ifoodReadyAt").is_null());
  // A second request still answers 204, but it adds no notice.
  store.cashier.expect(204, store.cashier.post("/order/" + pickup + "/ifood-ready"));
  EXPECT_EQ(store.notices().size(), 1u) << "told once";

  const std::string by_ifood = store.ifood_order("pronto-2", "IFOOD_DELIVERY");
  // A ready notice is accepted for orders delivered by iFood as well as for pickups; it is the
  // second and last notice this test expects.
  store.cashier.expect(204, store.cashier.post("/order/" + by_ifood + "/ifood-ready"));

  // Each row pairs an order with the 409 code and the Portuguese sentence the service must answer
  // with.
  struct Refusal {
    std::string order_id;
    std::string code;
    std::string sentence;
  };
  const json manual = store.cashier.expect(
      201, store.cashier.post("/order/manual", {{"streetName", "Rua B"}, {"streetNumber", "5"}}));
  const std::string unconfirmed = store.ifood_order("pronto-3", "PICKUP", false);
  const std::string cancelled = store.ifood_order("pronto-4", "PICKUP");
  store.ifood.cancel("pronto-4");
  const std::string concluded = store.ifood_order("pronto-5", "PICKUP");
  store.ifood.conclude("pronto-5");
  for (const Refusal& refusal : std::vector<Refusal>{
           {store.ifood_order("pronto-6", "OWN_DELIVERY"), "READY_NOT_APPLICABLE",
            "Entregas da loja saem em rota pelo painel; o aviso de pronto é para retiradas e "
            "entregas pelo iFood."},
           {unconfirmed, "ORDER_NOT_CONFIRMED",
            "O pedido ainda não foi confirmado no Gestor de Pedidos."},
           {manual.at("id"), "NOT_IFOOD_ORDER", "Este pedido não veio do iFood."},
           {cancelled, "ORDER_CANCELLED", "Este pedido já foi cancelado."},
           {concluded, "IFOOD_ORDER_CONCLUDED", "Este pedido já foi concluído no iFood."},
       }) {
    // refused checks the status and the code, and returns the sentence shown to the user.
    EXPECT_EQ(
        store.cashier.refused(409, refusal.code,
                              store.cashier.post("/order/" + refusal.order_id + "/ifood-ready")),
        refusal.sentence);
  }
  // Only pronto-1 and pronto-2 were told; none of the five refusals produced a notice.
  EXPECT_EQ(store.notices().size(), 2u);

  Caller courier = service_->sign_in(0, "MOTOBOY");
  // A courier of the same store is forbidden outright.
  courier.expect(403, courier.post("/order/" + pickup + "/ifood-ready"));
  Caller other = service_->sign_in(1, "CASHIER");
  // A cashier of another store gets 404, not 403, for this store's order.
  other.expect(404, other.post("/order/" + by_ifood + "/ifood-ready"));
}

TEST_P(MarketplaceApiTest, WithoutAMarketplaceTheReadyNoticeIsRefusedAndNothingMarked) {
  // A separate service with the sandbox turned off and a single instance.
  MarketplaceService off(GetParam(), {.sandbox = false, .instances = 1});
  Caller cashier = off.sign_in(0, "CASHIER");
  cashier.expect(201, cashier.post("/shift/open"));
  const json manual = cashier.expect(
      201, cashier.post("/order/manual", {{"streetName", "Rua B"}, {"streetNumber", "5"}}));
  // The refusal is 503, not 409: the integration itself is absent, so the order's state is never
  // examined.
  EXPECT_EQ(cashier.refused(
                503, "IFOOD_NOT_CONFIGURED",
                cashier.post("/order/" + manual.at("id").get<std::string>() + "/ifood-ready")),
            "A integração com o iFood não está ativa neste servidor.");
}

}  // namespace
}  // namespace zumbra::marketplace_testing
