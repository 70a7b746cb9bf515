// CEP lookups answered by a ViaCEP-compatible server over loopback while the built-in gazetteer
// keeps answering streets, on both engines: what the console gets, what the server is asked,
// and a server that fails, is slow or is gone.
#include "dispatch/api_fixture.h"
#include "geocoding/address_peer.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

class ViaCepApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::kPostgres && !testing::test_pg_url()) {
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    peer_ = std::make_unique<testing::AddressPeer>(ZUMBRA_VIACEP_PEER, dir_.path());
    // The trailing slash is the way the server's own documentation writes its address.
    service_ = std::make_unique<DispatchService>(
        GetParam(), std::vector<std::string>{"--postal-code-url", peer_->url() + "/ws/",
                                             "--geocoder-timeout-ms", "700"});
  }

  json lookup(Api& api, const std::string& postal_code) {
    return api.expect(200, api.post("/order/postal-code-lookup", {{"postalCode", postal_code}}));
  }

  testing::TempDir dir_;
  std::unique_ptr<testing::AddressPeer> peer_;
  std::unique_ptr<DispatchService> service_;
};

INSTANTIATE_TEST_SUITE_P(Engines, ViaCepApiTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

TEST_P(ViaCepApiTest, LookupsComeFromTheCepServer) {
  Api cashier = service_->sign_in(0, "CASHIER");
  struct Case {
    std::string typed;
    json reply;
  };
  const std::vector<Case> cases = {
      {"12020-270",
       {{"found", true}, {"streetName", "Rua Anísio Ortiz Monteiro"}, {"neighborhood", "Centro"}}},
      {"12031001", {{"found", true}, {"streetName", "Avenida Independência"}}},
      {"12170-000", {{"found", false}}},  // a general CEP
      {"01001-999", {{"found", false}}},  // unknown: "erro": true
      {"99999-999", {{"found", false}}},  // unknown: "erro": "true"
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(cashier, c.typed), c.reply) << c.typed;

  // One request per lookup, at the server's documented path, by a client that names itself.
  const auto asked = peer_->requests();
  ASSERT_EQ(asked.size(), cases.size());
  EXPECT_EQ(asked[0].at("path"), "/ws/12020270/json/");
  EXPECT_EQ(asked[3].at("path"), "/ws/01001999/json/");
  EXPECT_TRUE(asked[0].at("userAgent").get<std::string>().starts_with("zumbra-service/"));

  // Streets still come from the gazetteer, which never asks the CEP server.
  const json suggestions =
      cashier.expect(200, cashier.post("/order/street-suggest", {{"streetName", "indep"}}));
  EXPECT_FALSE(suggestions.at("suggestions").empty()) << suggestions;
  EXPECT_EQ(peer_->requests().size(), cases.size());
}

TEST_P(ViaCepApiTest, ServerThatFailsGives502AndStreetsKeepAnswering) {
  Api cashier = service_->sign_in(0, "CASHIER");
  // "slow" answers after five seconds, far beyond the 700 ms the service waits.
  for (const std::string mode : {"silent", "slow", "error", "garbage"}) {
    peer_->set_mode(mode);
    const json error = cashier.expect(
        502, cashier.post("/order/postal-code-lookup", {{"postalCode", "12020270"}}));
    EXPECT_EQ(error.at("code"), "GEOCODER_UNAVAILABLE") << mode;
    EXPECT_EQ(error.at("message"), "A busca de endereço não respondeu. Tente novamente.") << mode;
    const json preview = cashier.expect(
        200, cashier.post("/order/address-preview",
                          {{"streetName", "Av. Independência"}, {"streetNumber", "1250"}}));
    EXPECT_EQ(preview.at("options").size(), 1u) << mode;
  }
  peer_->set_mode("normal");
  EXPECT_EQ(lookup(cashier, "12020270").at("found"), true);

  // Nobody listening any more.
  peer_->stop();
  const json gone =
      cashier.expect(502, cashier.post("/order/postal-code-lookup", {{"postalCode", "12020270"}}));
  EXPECT_EQ(gone.at("code"), "GEOCODER_UNAVAILABLE");
}

}  // namespace
}  // namespace zumbra::dispatch_testing
