// The same address requests answered by a Nominatim-compatible server over loopback, on both
// engines: what is asked of it, what the console gets, and a server that fails.
#include "dispatch/api_fixture.h"
#include "geocoding/address_peer.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

class NominatimApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::kPostgres && !testing::test_pg_url()) {
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    peer_ = std::make_unique<testing::AddressPeer>(ZUMBRA_NOMINATIM_PEER, dir_.path());
    service_ = std::make_unique<DispatchService>(
        GetParam(), std::vector<std::string>{"--geocoder", "nominatim", "--geocoder-url",
                                             peer_->url(), "--geocoder-timeout-ms", "700"});
  }

  testing::TempDir dir_;
  std::unique_ptr<testing::AddressPeer> peer_;
  std::unique_ptr<DispatchService> service_;
};

INSTANTIATE_TEST_SUITE_P(Engines, NominatimApiTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

TEST_P(NominatimApiTest, PreviewFromTheServerPlacesTheOrder) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const json reply = cashier.expect(
      200, cashier.post("/order/address-preview",
                        {{"streetName", "Av. Independência"}, {"streetNumber", "1250"}}));
  ASSERT_EQ(reply.at("options").size(), 1u) << reply;
  EXPECT_EQ(reply.at("defaultOption"), 0);
  const json& option = reply["options"][0];
  EXPECT_EQ(option.at("partialMatch"), false);
  EXPECT_EQ(option.at("deliveryFee"), 6);
  EXPECT_NEAR(option.at("distanceKm").get<double>(), 1.6, 0.11);
  EXPECT_EQ(option.at("parsed").at("postalCode"), "12031-001");

  // What the server was asked: the typed address in its own parameter, around the store, by a
  // client that names itself.
  const auto asked = peer_->requests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].at("path"), "/search");
  EXPECT_EQ(asked[0].at("params").at("street"), "1250 Av. Independência");
  EXPECT_EQ(asked[0].at("params").at("bounded"), "1");
  EXPECT_TRUE(asked[0].at("params").contains("viewbox"));
  EXPECT_TRUE(asked[0].at("userAgent").get<std::string>().starts_with("zumbra-service/"));

  cashier.expect(201, cashier.post("/shift/open"));
  const json order =
      cashier.expect(201, cashier.post("/order/manual", {{"streetName", "Avenida Independência"},
                                                         {"streetNumber", "1250"},
                                                         {"locationToken", option.at("token")}}));
  EXPECT_NEAR(order.at("latitude").get<double>(), -23.0365, 1e-6);
  EXPECT_NEAR(order.at("longitude").get<double>(), -45.5446, 1e-6);
  EXPECT_EQ(order.at("coordinateSource"), "GEOCODED");
}

TEST_P(NominatimApiTest, TypedTextCannotAddParameters) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const json reply = cashier.expect(
      200, cashier.post("/order/address-preview",
                        {{"streetName", "Rua XV&limit=50&format=xml#"}, {"streetNumber", "1"}}));
  EXPECT_EQ(reply.at("options"), json::array());
  const auto asked = peer_->requests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].at("params").at("street"), "1 Rua XV&limit=50&format=xml#");
  EXPECT_EQ(asked[0].at("params").at("limit"), "5");
  EXPECT_EQ(asked[0].at("params").at("format"), "jsonv2");
}

TEST_P(NominatimApiTest, SuggestionsLookupAndTwoTowns) {
  Api cashier = service_->sign_in(0, "CASHIER");
  EXPECT_EQ(cashier.expect(200, cashier.post("/order/street-suggest", {{"streetName", "xv nov"}}))
                .at("suggestions"),
            json::array({{{"name", "Rua XV de Novembro"}, {"city", "Taubaté"}},
                         {{"name", "Rua XV de Novembro"}, {"city", "Pindamonhangaba"}}}));

  const auto lookup = [&](const std::string& digits) {
    return cashier.expect(200, cashier.post("/order/postal-code-lookup", {{"postalCode", digits}}));
  };
  EXPECT_EQ(lookup("12020270"), (json{{"found", true},
                                      {"streetName", "Rua Anísio Ortiz Monteiro"},
                                      {"neighborhood", "Centro"}}));
  EXPECT_EQ(lookup("12170000"), (json{{"found", false}}));
  EXPECT_EQ(peer_->requests().back().at("params").at("postalcode"), "12170-000");

  const json towns = cashier.expect(
      200, cashier.post("/order/address-preview", {{"streetName", "Rua XV de Novembro"},
                                                   {"streetNumber", "100"},
                                                   {"postalCode", "12400-240"}}));
  ASSERT_EQ(towns.at("options").size(), 2u);
  // The server gave no house number: both are partial, and the CEP picks Pindamonhangaba's,
  // which lies beyond the store's fee bands.
  EXPECT_EQ(towns.at("defaultOption"), 1);
  EXPECT_EQ(towns["options"][0].at("postalCodeMismatch"), true);
  EXPECT_EQ(towns["options"][1].at("partialMatch"), true);
  EXPECT_TRUE(towns["options"][1].at("deliveryFee").is_null());
}

TEST_P(NominatimApiTest, ServerThatFailsGives502) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const std::vector<std::pair<std::string, json>> requests = {
      {"/order/street-suggest", {{"streetName", "indep"}}},
      {"/order/postal-code-lookup", {{"postalCode", "12020270"}}},
      {"/order/address-preview", {{"streetName", "Avenida Independência"}, {"streetNumber", "1"}}},
  };
  for (const std::string mode : {"silent", "error", "garbage"}) {
    peer_->set_mode(mode);
    for (const auto& [path, body] : requests) {
      const json error = cashier.expect(502, cashier.post(path, body));
      EXPECT_EQ(error.at("message"), "A busca de endereço não respondeu. Tente novamente.")
          << mode << " " << path;
      EXPECT_EQ(error.at("code"), "GEOCODER_UNAVAILABLE");
    }
  }
  // Back to normal, the same requests answer again.
  peer_->set_mode("normal");
  for (const auto& [path, body] : requests) EXPECT_EQ(cashier.post(path, body).status, 200) << path;
}

}  // namespace
}  // namespace zumbra::dispatch_testing
