// Orders iFood sends outside the shift: held with their reason, placed, discarded, released at
// their time, and the refusals on the way, on both storage engines.
#include <chrono>
#include <set>
#include <thread>

#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

std::string id_of(const json& record) {
  // at() throws if the record has no "id".
  return record.at("id").get<std::string>();
}

// The record with that id in a list, or null.
json find(const json& list, const std::string& key, const std::string& value) {
  for (const json& item : list) {
    // Returns the first match; a field that is not a string never equals the value.
    if (item.at(key) == value) return item;
  }
  // Callers test the result with is_null().
  return nullptr;
}

// A cashier session for one store plus the sandbox peer that plays the marketplace for that store;
// store 0 unless given.
struct Console {
  Console(MarketplaceService& service, int store = 0)
      : cashier(service.sign_in(store, "CASHIER")), ifood(service.sandbox(store)) {}

  // expect checks the status and returns the parsed body.
  json held() { return cashier.expect(200, cashier.get("/order/held")); }
  std::string open_shift() { return id_of(cashier.expect(201, cashier.post("/shift/open"))); }
  // With includeHeld left true the list also holds orders placed from the held list; with false it
  // leaves them out.
  json shift_orders(const std::string& shift_id, bool include_held = true) {
    return cashier.expect(
        200, cashier.get("/order/shift/" + shift_id + (include_held ? "?includeHeld=true" : "")));
  }
  // Returns the raw response so callers can check refusals as well as successes.
  testing::ClientResponse held_action(const std::string& id, const std::string& action) {
    return cashier.post("/order/held/" + id + "/" + action);
  }
  int default_delivery_minutes() {
    return cashier.expect(200, cashier.get("/store/me")).at("defaultDeliveryMinutes").get<int>();
  }
  // A scheduled order whose release time is `seconds` from now.
  json scheduled(double seconds, json extra = json::object()) {
    // The delivery time is the store's default delivery minutes plus `seconds` from now; with a
    // 30-minute default and 1.5 s it lies 1,801.5 s ahead, and the test below shows the release
    // time falls before it.
    extra["scheduledDeliveryAt"] = iso_in(default_delivery_minutes() * 60 + seconds);
    return extra;
  }
  // Waits for the release job; it runs every second.
  json wait_for_order(const std::string& shift_id, const std::string& ifood_order_id) {
    // Up to 100 polls 100 ms apart, about ten seconds, before giving up with null.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const json order = find(shift_orders(shift_id), "externalOrderId", ifood_order_id);
      if (!order.is_null()) return order;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
  }

  Caller cashier;
  SandboxPeer ifood;
};

// Adds a street address to whatever fields are passed in.
json street(const std::string& name, json extra = json::object()) {
  extra["streetName"] = name;
  extra["streetNumber"] = "10";
  extra["neighborhood"] = "Centro";
  return extra;
}

TEST_P(MarketplaceApiTest, AnOrderReceivedWithTheShiftClosedIsPlacedOnlyOnceConfirmed) {
  Console console(*service_);
  // No "confirmed" field, so the order arrives unconfirmed.
  const json sent = console.ifood.send_order(
      street("Rua das Palmeiras", {{"displayId", "4821"}, {"ifoodStoreName", "Loja Centro"}}));
  EXPECT_EQ(sent.at("heldReason"), "NO_SHIFT");
  EXPECT_TRUE(sent.at("orderId").is_null());
  const std::string held_id = id_of(sent);

  json held = find(console.held(), "id", held_id);
  ASSERT_FALSE(held.is_null());
  EXPECT_EQ(held.at("reason"), "NO_SHIFT");
  // An order held for lack of a shift needs the operator to decide on it.
  EXPECT_TRUE(held.at("needsDecision").get<bool>());
  EXPECT_EQ(held.at("ifoodOrderId"), sent.at("ifoodOrderId"));
  EXPECT_EQ(held.at("displayId"), "4821");
  EXPECT_EQ(held.at("streetName"), "Rua das Palmeiras");
  // Sent without a fulfillment, it shows own delivery; sent without "isTest", it is not a test
  // order.
  EXPECT_EQ(held.at("fulfillment"), "OWN_DELIVERY");
  EXPECT_TRUE(held.at("ifoodConfirmedAt").is_null());
  EXPECT_TRUE(held.at("releaseAt").is_null());
  EXPECT_FALSE(held.at("isTest").get<bool>());

  // Not confirmed: refused whether a shift is open or not.
  const std::string not_confirmed =
      "Aguardando confirmação no Gestor. O pedido só entra nos Pendentes depois de confirmado.";
  // refused checks the status and code and returns the message, which is compared word for word.
  EXPECT_EQ(console.cashier.refused(409, "HELD_ORDER_NOT_CONFIRMED",
                                    console.held_action(held_id, "dispatch")),
            not_confirmed);
  const std::string shift_id = console.open_shift();
  // Opening the shift does not bring it in: it waits for the operator.
  EXPECT_TRUE(console.shift_orders(shift_id).empty());
  EXPECT_EQ(console.cashier.refused(409, "HELD_ORDER_NOT_CONFIRMED",
                                    console.held_action(held_id, "dispatch")),
            not_confirmed);

  // The gestor-accepted action records the confirmation time and returns no body.
  console.cashier.expect(204, console.held_action(held_id, "gestor-accepted"));
  held = find(console.held(), "id", held_id);
  EXPECT_FALSE(held.at("ifoodConfirmedAt").is_null());
  // Declaring it twice changes nothing.
  console.cashier.expect(204, console.held_action(held_id, "gestor-accepted"));
  // The first confirmation time is kept.
  EXPECT_EQ(find(console.held(), "id", held_id).at("ifoodConfirmedAt"),
            held.at("ifoodConfirmedAt"));

  // Dispatch returns the created order, which carries the held order's display id, external id,
  // store name and confirmation time.
  const json order = console.cashier.expect(200, console.held_action(held_id, "dispatch"));
  EXPECT_EQ(order.at("source"), "IFOOD");
  EXPECT_EQ(order.at("status"), "PENDING");
  EXPECT_EQ(order.at("displayId"), "4821");
  EXPECT_EQ(order.at("externalOrderId"), sent.at("ifoodOrderId"));
  EXPECT_EQ(order.at("ifoodStoreName"), "Loja Centro");
  EXPECT_EQ(order.at("ifoodConfirmedAt"), held.at("ifoodConfirmedAt"));
  // Once placed it no longer appears in the held list.
  EXPECT_TRUE(find(console.held(), "id", held_id).is_null());

  const json listed = console.shift_orders(shift_id);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(id_of(listed[0]), id_of(order));
  // Orders that came through the held list are left out unless asked for.
  EXPECT_TRUE(console.shift_orders(shift_id, false).empty());
  // Only "true" is accepted for includeHeld; any other value is refused with 400.
  console.cashier.refused(400, "INVALID_FIELD",
                          console.cashier.get("/order/shift/" + shift_id + "?includeHeld=sim"));

  EXPECT_EQ(
      console.cashier.refused(409, "HELD_ORDER_PLACED", console.held_action(held_id, "dispatch")),
      "Este pedido já foi colocado no turno.");
  // Discarding after placement gets the same "placed" refusal.
  console.cashier.refused(409, "HELD_ORDER_PLACED", console.held_action(held_id, "discard"));
}

TEST_P(MarketplaceApiTest, PlacingNeedsAnOpenShiftAndSaysWhereTheOrderGoes) {
  Console console(*service_);
  // A confirmed pickup order, so confirmation cannot be the reason dispatch is refused.
  const std::string pickup =
      id_of(console.ifood.send_order({{"fulfillment", "PICKUP"}, {"confirmed", true}}));
  // With no shift open the refusal is about the shift, and the message tells where the order will
  // go.
  EXPECT_EQ(console.cashier.refused(409, "NO_OPEN_SHIFT", console.held_action(pickup, "dispatch")),
            "Não há turno aberto. Abra o turno para colocar o pedido em Pedidos iFood.");
  const std::string shift_id = console.open_shift();
  const json order = console.cashier.expect(200, console.held_action(pickup, "dispatch"));
  EXPECT_EQ(order.at("fulfillment"), "PICKUP");
  EXPECT_TRUE(order.at("deliveryFee").is_null());  // the store's couriers do not take it
  EXPECT_EQ(console.shift_orders(shift_id).size(), 1u);
}

TEST_P(MarketplaceApiTest, OrdersArrivingDuringTheShiftGoStraightIn) {
  Console console(*service_);
  const std::string shift_id = console.open_shift();
  // Carries cash payment with change, a delivery code and coordinates, so that the fields derived
  // from them can be checked.
  const json body = street("Rua Quatro", {{"ifoodOrderId", "ifood-live-1"},
                                          {"latitude", -23.03},
                                          {"longitude", -45.56},
                                          {"paymentMethod", "CASH"},
                                          {"amountToCollect", 42.5},
                                          {"changeFor", 50},
                                          {"deliveryCode", "4321"},
                                          {"isTest", true}});
  // A shift is open, so the order is placed at once and the response carries its id with no held
  // reason.
  const json sent = console.ifood.send_order(body);
  EXPECT_TRUE(sent.at("heldReason").is_null());
  ASSERT_TRUE(sent.at("orderId").is_string());
  EXPECT_TRUE(console.held().empty());

  // It shows up even with held orders excluded, proving it never passed through the held list.
  json order = find(console.shift_orders(shift_id, false), "id", sent.at("orderId"));
  ASSERT_FALSE(order.is_null());
  EXPECT_TRUE(order.at("ifoodConfirmedAt").is_null());  // waits for the Gestor like any new order
  EXPECT_EQ(order.at("amountToCollect"), 42.5);
  // changeFor is sent as 50 and comes back as 50.0; the delivery code makes requiresCode true.
  EXPECT_EQ(order.at("changeFor"), 50.0);
  EXPECT_TRUE(order.at("requiresCode").get<bool>());
  EXPECT_EQ(order.at("deliveryFee"), 6.0);  // under 3 km from the demo store: its first band

  // The marketplace sending it again changes nothing.
  const json again = console.ifood.caller().expect(
      200, console.ifood.caller().post(console.ifood.base() + "/orders", body));
  // The same order id comes back and no second order appears.
  EXPECT_EQ(again.at("orderId"), sent.at("orderId"));
  EXPECT_EQ(console.shift_orders(shift_id).size(), 1u);

  // Confirming after placement only sets the order's confirmation time.
  console.ifood.confirm("ifood-live-1");
  order = find(console.shift_orders(shift_id), "id", sent.at("orderId"));
  EXPECT_FALSE(order.at("ifoodConfirmedAt").is_null());
}

TEST_P(MarketplaceApiTest, AScheduledOrderEntersTheOpenShiftAtItsReleaseTime) {
  Console console(*service_);
  const std::string shift_id = console.open_shift();
  // Both due at the same moment.
  json first = console.scheduled(1.5, {{"ifoodOrderId", "agendado-1"}, {"confirmed", true}});
  // The copy differs only in its id and in being unconfirmed, so both orders fall due at the same
  // moment.
  json second = first;
  second["ifoodOrderId"] = "agendado-2";
  second.erase("confirmed");
  const json confirmed = console.ifood.send_order(first);
  const json unconfirmed = console.ifood.send_order(second);
  // A scheduled order is held as SCHEDULED and needs no decision while it waits for its time.
  EXPECT_EQ(confirmed.at("heldReason"), "SCHEDULED");
  const json held = find(console.held(), "id", id_of(confirmed));
  ASSERT_FALSE(held.is_null());
  EXPECT_EQ(held.at("reason"), "SCHEDULED");
  EXPECT_FALSE(held.at("needsDecision").get<bool>());
  EXPECT_FALSE(held.at("releaseAt").is_null());
  EXPECT_LT(held.at("releaseAt").get<std::string>(),
            held.at("scheduledDeliveryAt").get<std::string>());

  // The release job has to place it within about ten seconds.
  const json order = console.wait_for_order(shift_id, "agendado-1");
  ASSERT_FALSE(order.is_null()) << "not released";
  // The due time is the scheduled delivery time itself, not one computed from the store's default.
  EXPECT_EQ(order.at("deliveryDueAt"), held.at("scheduledDeliveryAt"));
  EXPECT_EQ(order.at("scheduledDeliveryAt"), held.at("scheduledDeliveryAt"));
  EXPECT_TRUE(find(console.held(), "id", id_of(confirmed)).is_null());
  // A released order counts as coming through the held list.
  EXPECT_TRUE(console.shift_orders(shift_id, false).empty());

  // Unconfirmed, it stays and now asks for a decision; once confirmed it enters at once.
  const json waiting = find(console.held(), "id", id_of(unconfirmed));
  ASSERT_FALSE(waiting.is_null());
  EXPECT_TRUE(waiting.at("needsDecision").get<bool>());
  // Confirmation alone places it; no dispatch call is made.
  console.ifood.confirm("agendado-2");
  EXPECT_FALSE(find(console.shift_orders(shift_id), "externalOrderId", "agendado-2").is_null());
  EXPECT_TRUE(console.held().empty());
}

TEST_P(MarketplaceApiTest, AScheduledOrderDueWithTheShiftClosedEntersWhenItOpens) {
  Console console(*service_);
  const json sent = console.ifood.send_order(
      console.scheduled(0.5, {{"ifoodOrderId", "agendado-3"}, {"confirmed", true}}));
  // Long past its 0.5 s release time, but there is no shift to enter.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const json held = find(console.held(), "id", id_of(sent));
  ASSERT_FALSE(held.is_null());  // no shift to enter
  EXPECT_FALSE(held.at("needsDecision").get<bool>());
  const std::string shift_id = console.open_shift();
  // Released by the opening itself, not by the next pass of the job.
  EXPECT_FALSE(find(console.shift_orders(shift_id), "externalOrderId", "agendado-3").is_null());
  EXPECT_TRUE(console.held().empty());
}

TEST_P(MarketplaceApiTest, DiscardingOneOrAllWaitsForConfirmation) {
  Console console(*service_);
  // a and the next order are confirmed, c is not, and the scheduled order is due in an hour.
  const std::string a = id_of(console.ifood.send_order({{"confirmed", true}}));
  console.ifood.send_order({{"confirmed", true}});
  const std::string c = id_of(console.ifood.send_order({{"ifoodOrderId", "sem-confirmar"}}));
  const std::string later = id_of(console.ifood.send_order(console.scheduled(3600)));

  console.cashier.refused(409, "HELD_ORDER_NOT_CONFIRMED", console.held_action(c, "discard"));
  // One unconfirmed order that needs a decision is enough to refuse the whole discard-all.
  console.cashier.refused(409, "HELD_ORDERS_NOT_CONFIRMED",
                          console.cashier.post("/order/held/discard-all"));
  EXPECT_EQ(console.held().size(), 4u);  // nothing half-discarded

  console.cashier.expect(204, console.held_action(a, "discard"));
  // Discarding twice is refused as already discarded.
  EXPECT_EQ(console.cashier.refused(409, "HELD_ORDER_DISCARDED", console.held_action(a, "discard")),
            "Este pedido já foi descartado.");
  console.ifood.confirm("sem-confirmar");
  // Everything that needs a decision goes; the scheduled order still waiting for its time stays.
  EXPECT_EQ(console.cashier.expect(200, console.cashier.post("/order/held/discard-all")),
            json({{"discarded", 2}}));
  const json left = console.held();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(id_of(left[0]), later);
  // Nothing left to discard gives a count of zero, not a refusal.
  EXPECT_EQ(console.cashier.expect(200, console.cashier.post("/order/held/discard-all")),
            json({{"discarded", 0}}));
}

TEST_P(MarketplaceApiTest, TheMarketplaceCancelsAndConcludesHeldAndShiftOrders) {
  Console console(*service_);
  const std::string held_id = id_of(console.ifood.send_order({{"ifoodOrderId", "cancelado"}}));
  // A cancelled held order leaves the held list, and later actions on it are refused as cancelled.
  console.ifood.cancel("cancelado");
  EXPECT_TRUE(console.held().empty());
  EXPECT_EQ(console.cashier.refused(409, "HELD_ORDER_CANCELLED",
                                    console.held_action(held_id, "gestor-accepted")),
            "Este pedido foi cancelado pelo iFood.");

  const std::string shift_id = console.open_shift();
  const json a = console.ifood.send_order({{"ifoodOrderId", "no-turno-a"}, {"confirmed", true}});
  const json b = console.ifood.send_order({{"ifoodOrderId", "no-turno-b"}, {"confirmed", true}});
  console.ifood.cancel("no-turno-a");
  console.ifood.conclude("no-turno-b");
  const json orders = console.shift_orders(shift_id);
  EXPECT_EQ(find(orders, "id", a.at("orderId")).at("status"), "CANCELLED");
  const json concluded = find(orders, "id", b.at("orderId"));
  // Concluding leaves the status at PENDING and only records the conclusion time.
  EXPECT_EQ(concluded.at("status"), "PENDING");
  EXPECT_FALSE(concluded.at("ifoodConcludedAt").is_null());
  // A cancelled order cannot be concluded, and an unknown external id is 404.
  console.ifood.caller().refused(
      409, "ORDER_CANCELLED",
      console.ifood.caller().post(console.ifood.base() + "/orders/no-turno-a/conclude"));
  console.ifood.caller().refused(
      404, "IFOOD_ORDER_NOT_FOUND",
      console.ifood.caller().post(console.ifood.base() + "/orders/nenhum/confirm"));
}

TEST_P(MarketplaceApiTest, OpenDisputesListTheNearestDeadlineFirst) {
  Console console(*service_);
  // Sent before the shift opens, so it stays held and its dispute has no placed order.
  console.ifood.send_order({{"ifoodOrderId", "disputa-b"}});  // held: no shift yet
  console.open_shift();
  const json in_shift =
      console.ifood.send_order({{"ifoodOrderId", "disputa-a"}, {"displayId", "101"}});
  // Opened first but due later than the one after next.
  const std::string later = console.ifood.open_dispute("disputa-a", iso_in(600));
  const std::string open_ended = console.ifood.open_dispute("disputa-b", std::nullopt);
  const std::string sooner = console.ifood.open_dispute("disputa-a", iso_in(60));

  json open = console.cashier.expect(200, console.cashier.get("/order/disputes/open"));
  ASSERT_EQ(open.size(), 3u);
  // Nearest deadline first, with the dispute that has no deadline last.
  EXPECT_EQ(id_of(open[0]), sooner);
  EXPECT_EQ(id_of(open[1]), later);
  EXPECT_EQ(id_of(open[2]), open_ended);
  EXPECT_EQ(open[0].at("orderId"), in_shift.at("orderId"));
  EXPECT_EQ(open[0].at("displayId"), "101");
  EXPECT_TRUE(open[2].at("orderId").is_null());  // still held
  EXPECT_TRUE(open[2].at("expiresAt").is_null());
  EXPECT_TRUE(open[2].at("displayId").is_null());

  console.ifood.close_dispute(sooner);
  // The second close must not fail.
  console.ifood.close_dispute(sooner);  // closing twice is harmless
  open = console.cashier.expect(200, console.cashier.get("/order/disputes/open"));
  ASSERT_EQ(open.size(), 2u);
  // The remaining dispute with a deadline still comes first.
  EXPECT_EQ(id_of(open[0]), later);
  // The other store sees none of them.
  Caller other = service_->sign_in(1, "OWNER");
  // Disputes are listed only for their own store.
  EXPECT_TRUE(other.expect(200, other.get("/order/disputes/open")).empty());
}

TEST_P(MarketplaceApiTest, CouriersAreRefusedAndOtherStoresHeldOrdersAreNotFound) {
  Console console(*service_);
  const std::string held_id = id_of(console.ifood.send_order({{"confirmed", true}}));
  // The courier role is refused with 403 on every held-order, dispute, summary and status route.
  Caller courier = service_->sign_in(0, "MOTOBOY");
  for (const std::string& path : {std::string("/order/held"), std::string("/order/disputes/open"),
                                  std::string("/order/ifood-summary?from=2026-06-01&to=2026-06-01"),
                                  std::string("/store/ifood-status")}) {
    courier.expect(403, courier.get(path));
  }
  for (const char* action : {"dispatch", "discard", "gestor-accepted"}) {
    courier.expect(403, courier.post("/order/held/" + held_id + "/" + std::string(action)));
  }
  courier.expect(403, courier.post("/order/held/discard-all"));

  Caller other = service_->sign_in(1, "OWNER");
  // The other store opens a shift, so the lack of one cannot be the reason its actions are
  // refused.
  other.expect(201, other.post("/shift/open"));
  EXPECT_TRUE(other.expect(200, other.get("/order/held")).empty());
  for (const char* action : {"dispatch", "discard", "gestor-accepted"}) {
    EXPECT_EQ(other.refused(404, "HELD_ORDER_NOT_FOUND",
                            other.post("/order/held/" + held_id + "/" + std::string(action))),
              "Pedido em espera não encontrado.");
  }
  // discard-all in the other store touches none of this store's orders.
  EXPECT_EQ(other.expect(200, other.post("/order/held/discard-all")), json({{"discarded", 0}}));
  console.cashier.refused(404, "HELD_ORDER_NOT_FOUND",
                          console.held_action("desconhecido", "discard"));
  // Still there, untouched, for its own store.
  EXPECT_EQ(console.held().size(), 1u);
}

// Two instances on one database run the release job side by side: every order enters once.
TEST(MarketplaceTwoInstances, ScheduledOrdersAreReleasedOnce) {
  // With no PostgreSQL URL set the test is skipped, unless PostgreSQL is required, in which case
  // it fails.
  if (skip_without_postgres(Engine::kPostgres)) {
    if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
    GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  }
  // Two service instances share one PostgreSQL database, so both release jobs see the same held
  // orders.
  MarketplaceService service(Engine::kPostgres, {.sandbox = true, .instances = 2});
  Console console(service);
  const std::string shift_id = console.open_shift();
  // Twelve confirmed orders, all due at the same 1.5 s mark.
  constexpr int kOrders = 12;
  for (int i = 0; i < kOrders; ++i) {
    console.ifood.send_order(console.scheduled(
        1.5, {{"ifoodOrderId", "duplo-" + std::to_string(i)}, {"confirmed", true}}));
  }
  // Waits for the last order sent, then gives both jobs time to place any duplicate.
  ASSERT_FALSE(console.wait_for_order(shift_id, "duplo-" + std::to_string(kOrders - 1)).is_null());
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // both jobs had their turns
  const json orders = console.shift_orders(shift_id);
  std::set<std::string> external;
  for (const json& order : orders) external.insert(order.at("externalOrderId").get<std::string>());
  EXPECT_EQ(orders.size(), static_cast<std::size_t>(kOrders));
  // Both the row count and the count of distinct external ids must be twelve: nothing missing and
  // nothing placed twice.
  EXPECT_EQ(external.size(), static_cast<std::size_t>(kOrders));
  EXPECT_TRUE(console.held().empty());
}

// The shift lists each instance keeps in memory follow writes made on the other one at once, not
// when they age out (the age limit is set far beyond the test's patience).
TEST(MarketplaceTwoInstances, CachedShiftListsFollowTheOtherInstancesWrites) {
  if (skip_without_postgres(Engine::kPostgres)) {
    if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
    GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  }
  MarketplaceService service(
      Engine::kPostgres,
      {.sandbox = true, .instances = 2, .extra_flags = {"--read-cache-max-age-ms", "600000"}});
  Console console(service);
  const std::string shift_id = console.open_shift();
  EXPECT_TRUE(console.shift_orders(shift_id).empty());
  EXPECT_TRUE(console.shift_orders(shift_id).empty());  // now served from memory

  // The order arrives through the other instance, so the cached list on the first one has to
  // follow that write.
  service.sandbox(0, 1).send_order(json{{"ifoodOrderId", "outra-instancia"}, {"confirmed", true}});
  EXPECT_FALSE(console.wait_for_order(shift_id, "outra-instancia").is_null());
}

}  // namespace
}  // namespace zumbra::marketplace_testing
