// The sandbox marketplace's own door: its token, its iFood stores, and its absence when off.
#include <fstream>
#include <iterator>

#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

TEST_P(MarketplaceApiTest, TheSandboxAnswersOnlyToItsToken) {
  // The store id comes from the owner's /store/me, so this line already signs in once.
  const std::string orders = "/sandbox/marketplace/stores/" + service_->store_id(0) + "/orders";
  Caller nobody = service_->sign_in(0, "OWNER");  // a bearer token is not the sandbox's
  // std::size counts the terminating NUL, so subtracting one gives a wrong token exactly as long
  // as the real one.
  Caller same_length = service_->sandbox_caller(std::string(std::size(kSandboxToken) - 1, 'x'));
  Caller shorter = service_->sandbox_caller("curto");
  // The three refusals are identical, so neither a bearer token nor a token of the right length
  // nor a short one passes.
  for (Caller* caller : {&nobody, &same_length, &shorter}) {
    EXPECT_EQ(caller->refused(401, "SANDBOX_TOKEN_INVALID", caller->post(orders, json::object())),
              "Token do iFood de testes ausente ou inválido.");
  }
  // The owner's /order/held list is still empty after the refused posts.
  EXPECT_TRUE(nobody.expect(200, nobody.get("/order/held")).empty());

  Caller sandbox = service_->sandbox_caller();
  // With the right token, an empty object is enough to create an order.
  sandbox.expect(201, sandbox.post(orders, json::object()));
  sandbox.refused(404, "STORE_NOT_FOUND",
                  sandbox.post("/sandbox/marketplace/stores/desconhecida/orders", json::object()));
  sandbox.refused(400, "INVALID_FIELD", sandbox.post(orders, {{"fulfillment", "DRONE"}}));
  // The C string converts to a JSON string value, so the body sent is a quoted string, not an
  // array, and it is refused as INVALID_JSON.
  sandbox.refused(400, "INVALID_JSON", sandbox.post(orders, "[]"));
  // Closing an unknown dispute id is refused with 404, and the post carries no body.
  sandbox.refused(404, "DISPUTE_NOT_FOUND",
                  sandbox.post("/sandbox/marketplace/stores/" + service_->store_id(0) +
                               "/disputes/desconhecida/close"));
}

TEST_P(MarketplaceApiTest, TheStoresIfoodStatusComesFromTheMarketplace) {
  Caller owner = service_->sign_in(0, "OWNER");
  // Before any iFood store is put, the owner's list is empty.
  EXPECT_TRUE(owner.expect(200, owner.get("/store/ifood-status")).empty());

  SandboxPeer ifood = service_->sandbox(0);
  Caller& sandbox = ifood.caller();
  const std::string merchants = ifood.base() + "/merchants/";
  // Each PUT answers with the merchant's resulting view; m2 gets no name and an explicit null
  // open.
  sandbox.expect(200, sandbox.put(merchants + "m1", {{"name", "Loja Centro"}, {"open", true}}));
  sandbox.expect(200, sandbox.put(merchants + "m2", {{"open", nullptr}, {"message", "Sem sinal"}}));
  // Putting m1 again replaces its status, and the answer shows the stored link's name, iFood's
  // name, the link flag and the new status.
  EXPECT_EQ(sandbox.expect(200, sandbox.put(merchants + "m1", {{"name", "Loja Centro"},
                                                               {"open", false},
                                                               {"message", "Fora do horário"}})),
            json({{"merchantId", "m1"},
                  {"name", "Loja Centro"},
                  {"ifoodName", "Loja Centro"},
                  {"linked", true},
                  {"open", false},
                  {"message", "Fora do horário"}}));
  // Without a status an iFood store sells; this one is left unlinked.
  EXPECT_EQ(
      sandbox.expect(200, sandbox.put(merchants + "m3", {{"name", "Sem estado"}, {"link", false}}))
          .at("open"),
      true);
  // A non-boolean open is refused with INVALID_FIELD.
  sandbox.refused(400, "INVALID_FIELD", sandbox.put(merchants + "m3", {{"open", "sim"}}));
  sandbox.refused(
      404, "STORE_NOT_FOUND",
      sandbox.put("/sandbox/marketplace/stores/desconhecida/merchants/m1", {{"open", true}}));

  // Each iFood store is shown by the name of its stored link: the one given, else the store's.
  const std::string store_name = owner.expect(200, owner.get("/store/me")).at("name");
  json expected = json::parse(R"([
              {"merchantId": "m1", "name": "Loja Centro", "open": false,
               "message": "Fora do horário"},
              {"merchantId": "m2", "name": null, "open": null, "message": "Sem sinal"}])");
  // m2 was put without a name, so its entry shows the store's own name from /store/me; m3, left
  // unlinked, does not appear.
  expected[1]["name"] = store_name;
  EXPECT_EQ(owner.expect(200, owner.get("/store/ifood-status")), expected);
  Caller other = service_->sign_in(1, "CASHIER");
  // Store 1 sees none of store 0's iFood stores, even though it signs in as a cashier.
  EXPECT_TRUE(other.expect(200, other.get("/store/ifood-status")).empty());
  // Nothing was told to the marketplace by any of this.
  EXPECT_TRUE(sandbox.expect(200, sandbox.get(ifood.base() + "/notices")).empty());
}

TEST_P(MarketplaceApiTest, WithTheSandboxOffItsDoorDoesNotExist) {
  // This second service is built beside the one from SetUp, with the sandbox off.
  MarketplaceService off(GetParam(), {.sandbox = false, .instances = 1});
  Caller sandbox = off.sandbox_caller();
  // The sandbox route answers 404 even with the right token; store_id still works because it signs
  // in as the owner.
  sandbox.expect(404, sandbox.post("/sandbox/marketplace/stores/" + off.store_id(0) + "/orders",
                                   json::object()));
  Caller owner = off.sign_in(0, "OWNER");
  EXPECT_TRUE(owner.expect(200, owner.get("/store/ifood-status")).empty());
  EXPECT_TRUE(owner.expect(200, owner.get("/order/held")).empty());
}

TEST(SandboxSetting, TheServiceRefusesToStartTheSandboxWithoutAToken) {
  testing::TempDir dir;
  // Runs serve directly on a fresh data directory with an ephemeral port, the sandbox on and the
  // token set empty.
  const auto result = testing::run_service_command(
      {"serve", "--data-dir", dir.path().string(), "--listen", "127.0.0.1:0",
       "--sandbox-marketplace", "on"},
      dir.path() / "service.log", {{{"ZUMBRA_SANDBOX_TOKEN", ""}}});  // whatever this shell has
  // The service must exit nonzero rather than serve.
  EXPECT_NE(result.exit_code, 0);
  std::ifstream log(dir.path() / "service.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // The log must name the missing setting; the full log is printed when it does not.
  EXPECT_NE(text.find("sandbox-token"), std::string::npos) << text;
}

}  // namespace
}  // namespace zumbra::marketplace_testing
