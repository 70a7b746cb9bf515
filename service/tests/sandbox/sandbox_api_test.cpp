// The sandbox marketplace's door through the real service, on both engines: iFood stores put,
// linked and removed, failures asked for, orders with iFood's details, and what iFood does to an
// order later (ready or dispatched in the Gestor, a cancellation request decided).
#include <set>

#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

using SandboxDoorTest = MarketplaceApiTest;

// The owner opens a shift; the call must answer 201, and its id is what shift_order later lists
// orders by.
std::string open_shift(Caller& owner) {
  return owner.expect(201, owner.post("/shift/open")).at("id").get<std::string>();
}

// Scans every order GET /order/shift/<id> lists for the one whose externalOrderId equals the iFood
// order id. With no match it returns a null json, so callers check is_null before reading fields.
json shift_order(Caller& owner, const std::string& shift_id, const std::string& ifood_order_id) {
  for (const json& order : owner.expect(200, owner.get("/order/shift/" + shift_id))) {
    if (order.at("externalOrderId") == ifood_order_id) return order;
  }
  return nullptr;
}

// The owner, iFood's side of the store, and its sandbox paths, in each case.
#define SANDBOX_DOOR                            \
  Caller owner = service_->sign_in(0, "OWNER"); \
  SandboxPeer ifood = service_->sandbox(0);     \
  Caller& sandbox = ifood.caller();             \
  const auto at = [&](const std::string& tail) { return ifood.base() + tail; }

// Three iFood stores are put with different setups: centro named and open, norte in ERROR, and sul
// not yet authorised. The first answer is compared whole, so a null message is part of what a
// linked, open store must return.
TEST_P(SandboxDoorTest, IfoodStoresArePutLinkedAndRemoved) {
  SANDBOX_DOOR;
  EXPECT_EQ(
      sandbox.expect(200, sandbox.put(at("/merchants/centro"),
                                      {{"name", "Loja Centro"}, {"ifoodName", "Pizzaria Centro"}})),
      json({{"merchantId", "centro"},
            {"name", "Loja Centro"},
            {"ifoodName", "Pizzaria Centro"},
            {"linked", true},
            {"open", true},
            {"message", nullptr}}));
  // Without a name the link takes the store's; an ERROR store is closed with its reason.
  const json norte =
      sandbox.expect(200, sandbox.put(at("/merchants/norte"),
                                      {{"state", "ERROR"}, {"message", "Loja com pendências"}}));
  // norte was put without a name, so only a non-empty name is checked, not its value.
  EXPECT_FALSE(norte.at("name").get<std::string>().empty());
  EXPECT_EQ(norte.at("open"), false);
  EXPECT_EQ(norte.at("message"), "Loja com pendências");
  const json waiting = sandbox.expect(
      200, sandbox.put(at("/merchants/sul"), {{"name", "Loja Sul"}, {"authorised", false}}));
  // A merchant put with authorised false is kept but not linked, and its message says why.
  EXPECT_EQ(waiting.at("linked"), false);
  EXPECT_NE(waiting.at("message").get<std::string>().find("ainda não autorizou"),
            std::string::npos);

  // The stored links are what the dashboard reads: the authorised ones, by name.
  const json status = owner.expect(200, owner.get("/store/ifood-status"));
  // Three stores were put, yet only centro and norte are listed, because sul was never authorised.
  // The set comparison ignores the order of the entries.
  ASSERT_EQ(status.size(), 2u) << status.dump();
  std::set<std::string> ids;
  for (const json& entry : status) ids.insert(entry.at("merchantId").get<std::string>());
  EXPECT_EQ(ids, (std::set<std::string>{"centro", "norte"}));

  // An iFood store belongs to one store at a time.
  SandboxPeer other = service_->sandbox(1);
  // centro is still held by store 0, so store 1 is refused with 409 even with an empty body.
  other.caller().refused(409, "IFOOD_MERCHANT_TAKEN",
                         other.caller().put(other.base() + "/merchants/centro", json::object()));

  // Deleting the same merchant twice gives 204 then 404. sul never showed in the status, yet its
  // delete still answers 204, so the sandbox knows merchants that are not linked.
  sandbox.expect(204, sandbox.del(at("/merchants/norte")));
  sandbox.refused(404, "IFOOD_NOT_FOUND", sandbox.del(at("/merchants/norte")));
  sandbox.expect(204, sandbox.del(at("/merchants/sul")));
  EXPECT_EQ(owner.expect(200, owner.get("/store/ifood-status")).size(), 1u);
  // Once removed here, the other store may take it.
  sandbox.expect(204, sandbox.del(at("/merchants/centro")));
  // Once store 0 has deleted centro, store 1 can put it with an empty body and get 200.
  other.caller().expect(200,
                        other.caller().put(other.base() + "/merchants/centro", json::object()));
}

// Each malformed body gets 400 INVALID_FIELD: state OK given together with open, open as a string,
// an unknown fault code, shifts that are not an array, and items that are a string.
TEST_P(SandboxDoorTest, RefusesWhatItCannotRead) {
  SANDBOX_DOOR;
  sandbox.refused(400, "INVALID_FIELD",
                  sandbox.put(at("/merchants/m1"), {{"state", "OK"}, {"open", true}}));
  sandbox.refused(400, "INVALID_FIELD", sandbox.put(at("/merchants/m1"), {{"open", "sim"}}));
  sandbox.refused(400, "INVALID_FIELD",
                  sandbox.post(at("/faults"), {{"operation", "orders"}, {"code", "X"}}));
  sandbox.refused(400, "INVALID_FIELD",
                  sandbox.put(at("/merchants/m1/opening-hours"), {{"shifts", "sempre"}}));
  // Well-formed requests for m1, which was never put, get 404 IFOOD_NOT_FOUND, not a field error.
  sandbox.refused(404, "IFOOD_NOT_FOUND",
                  sandbox.put(at("/merchants/m1/opening-hours"), {{"shifts", json::array()}}));
  sandbox.refused(404, "IFOOD_NOT_FOUND", sandbox.get(at("/merchants/m1/interruptions")));
  sandbox.refused(400, "INVALID_FIELD",
                  sandbox.post(at("/orders"), {{"details", {{"items", "pizza"}}}}));
  // A token that is not this sandbox's gets 401 SANDBOX_TOKEN_INVALID, even on the faults path
  // with an empty body.
  Caller stranger = service_->sandbox_caller("token-errado-mas-comprido-0123456789");
  stranger.refused(401, "SANDBOX_TOKEN_INVALID", stranger.post(at("/faults"), json::object()));
}

// Faults are asked for through the sandbox and then seen from the owner's side, as the console
// reads the status.
TEST_P(SandboxDoorTest, FaultsReachTheConsoleAsTheRealLinkReportsThem) {
  SANDBOX_DOOR;
  sandbox.expect(200, sandbox.put(at("/merchants/centro"), json::object()));
  sandbox.expect(204, sandbox.post(at("/faults"), {{"operation", "merchants"},
                                                   {"code", "IFOOD_RATE_LIMITED"},
                                                   {"retryAfterSeconds", 9}}));
  // The response is kept so that both its refusal message and its retry-after header can be read.
  const auto limited = owner.get("/store/ifood-status");
  EXPECT_EQ(owner.refused(429, "IFOOD_RATE_LIMITED", limited),
            "O iFood pediu um intervalo entre as solicitações. Tente novamente em instantes.");
  // The retryAfterSeconds of 9 given to the fault comes back as the Retry-After header, as a
  // string.
  EXPECT_EQ(limited.header("retry-after"), "9");
  // Spent: the next read answers.
  EXPECT_EQ(owner.expect(200, owner.get("/store/ifood-status")).size(), 1u);

  // A fault on one store's status leaves that store unknown with the reason.
  sandbox.expect(
      204, sandbox.post(at("/faults"), {{"operation", "status"}, {"code", "IFOOD_UNAVAILABLE"}}));
  // Only centro exists, so entry 0 is that store, left with open null rather than false.
  const json unknown = owner.expect(200, owner.get("/store/ifood-status"));
  EXPECT_EQ(unknown.at(0).at("open"), nullptr);
  EXPECT_EQ(unknown.at(0).at("message"),
            "O iFood está indisponível no momento. Tente novamente em instantes.");

  // Asked for many times, taken back with zero.
  sandbox.expect(
      204, sandbox.post(at("/faults"),
                        {{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}, {"times", 50}}));
  // With times 50, later reads would keep failing. Posting the same fault with times 0 clears it,
  // so the next read answers 200.
  owner.refused(502, "IFOOD_UNAVAILABLE", owner.get("/store/ifood-status"));
  sandbox.expect(204,
                 sandbox.post(at("/faults"),
                              {{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}, {"times", 0}}));
  owner.expect(200, owner.get("/store/ifood-status"));
}

// The door's PUT seeds the week, so the answer equals the body as sent, with FRIDAY still before
// MONDAY. A merchant just put has no interruptions, so its list is an empty array.
TEST_P(SandboxDoorTest, HoursAreSeededAndPausesReadAsIfoodHoldsThem) {
  SANDBOX_DOOR;
  sandbox.expect(200, sandbox.put(at("/merchants/centro"), json::object()));
  const json week = json::parse(R"({"shifts": [
      {"dayOfWeek": "FRIDAY", "start": "18:00", "end": "00:00"},
      {"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"}]})");
  EXPECT_EQ(sandbox.expect(200, sandbox.put(at("/merchants/centro/opening-hours"), week)), week);
  EXPECT_EQ(sandbox.expect(200, sandbox.get(at("/merchants/centro/interruptions"))), json::array());
}

TEST_P(SandboxDoorTest, ReadyAndDispatchedInTheGestorReachTheShiftOrder) {
  SANDBOX_DOOR;
  // A shift is opened before the order arrives; without one the order is held, and ready is
  // refused, as the next test shows.
  const std::string shift_id = open_shift(owner);
  // The order is sent as pickup and already confirmed, so it reaches the open shift at once.
  ifood.send_order({{"ifoodOrderId", "pronto-1"}, {"fulfillment", "PICKUP"}, {"confirmed", true}});
  sandbox.expect(204, sandbox.post(at("/orders/pronto-1/ready")));
  sandbox.expect(204, sandbox.post(at("/orders/pronto-1/dispatch")));
  const json order = shift_order(owner, shift_id, "pronto-1");
  ASSERT_FALSE(order.is_null());
  // Ready stamps ifoodReadyAt as a string, and dispatch sets dispatchedByGestor. Both are read
  // from the shift's listing of the order.
  EXPECT_TRUE(order.at("ifoodReadyAt").is_string());
  EXPECT_EQ(order.at("dispatchedByGestor"), true);
  // Ready twice keeps the first time.
  sandbox.expect(204, sandbox.post(at("/orders/pronto-1/ready")));
  // A second ready still answers 204 but does not overwrite the first stamp.
  EXPECT_EQ(shift_order(owner, shift_id, "pronto-1").at("ifoodReadyAt"), order.at("ifoodReadyAt"));

  // Once the order is cancelled, ready is refused with 409. An id iFood never sent gets 404.
  ifood.cancel("pronto-1");
  sandbox.refused(409, "ORDER_CANCELLED", sandbox.post(at("/orders/pronto-1/ready")));
  sandbox.refused(404, "IFOOD_ORDER_NOT_FOUND", sandbox.post(at("/orders/nenhum/ready")));
}

TEST_P(SandboxDoorTest, ReadyForAnOrderStillHeldIsRefused) {
  SANDBOX_DOOR;
  ifood.send_order({{"ifoodOrderId", "espera-1"}, {"confirmed", true}});  // no shift: held
  // No shift was opened, so the confirmed order is held, and ready for it gets 409
  // IFOOD_ORDER_HELD.
  sandbox.refused(409, "IFOOD_ORDER_HELD", sandbox.post(at("/orders/espera-1/ready")));
}

// An order with no cancellation request waiting refuses both accept and deny with 409. Its list of
// requests is empty, and an unknown order's list is 404.
TEST_P(SandboxDoorTest, ACancellationDecisionNeedsARequestWaiting) {
  SANDBOX_DOOR;
  open_shift(owner);
  ifood.send_order({{"ifoodOrderId", "sem-pedido"}, {"confirmed", true}});
  sandbox.refused(409, "NO_CANCELLATION_WAITING",
                  sandbox.post(at("/orders/sem-pedido/cancellation/accept")));
  sandbox.refused(409, "NO_CANCELLATION_WAITING",
                  sandbox.post(at("/orders/sem-pedido/cancellation/deny")));
  EXPECT_EQ(sandbox.expect(200, sandbox.get(at("/orders/sem-pedido/cancellation-requests"))),
            json::array());
  sandbox.refused(404, "IFOOD_ORDER_NOT_FOUND",
                  sandbox.get(at("/orders/nenhum/cancellation-requests")));
}

// Every test runs once per engine, and engine_label names each instance.
INSTANTIATE_TEST_SUITE_P(Engines, SandboxDoorTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

}  // namespace
}  // namespace zumbra::marketplace_testing
