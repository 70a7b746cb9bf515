// The address checks of manual order entry through the real service and its built-in gazetteer,
// on both engines: suggestions, CEP lookup, preview, and the order placed with a preview's token.
#include <fstream>

#include "dispatch/api_fixture.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

// Sends street and number, and adds postalCode only when it is non-empty so that the key is absent
// otherwise; expects 200 and returns the parsed body.
json preview(Api& api, const std::string& street, const std::string& number,
             const std::string& postal_code = "") {
  json body = {{"streetName", street}, {"streetNumber", number}};
  if (!postal_code.empty()) body["postalCode"] = postal_code;
  return api.expect(200, api.post("/order/address-preview", body));
}

// Previews the demo avenue, takes the single option's token, and places two orders with it to
// check that the token carries the coordinates and the fee band into the order.
TEST_P(DispatchApiTest, DemoStreetPreviewGivesTheOrderItsPlace) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const json reply = preview(cashier, "Av. Independência", "1250");
  ASSERT_EQ(reply.at("options").size(), 1u) << reply;
  EXPECT_EQ(reply.at("defaultOption"), 0);
  const json& option = reply["options"][0];
  EXPECT_EQ(option.at("formattedAddress"),
            "Avenida Independência, 1250 - Independência, Taubaté - SP, 12031-001");
  EXPECT_EQ(option.at("partialMatch"), false);
  // 1.6 km plus or minus 0.11 km, so the distance must fall between 1.49 and 1.71 km.
  EXPECT_NEAR(option.at("distanceKm").get<double>(), 1.6, 0.11);
  // The reply gives the fee in whole units; address_preview_test shows a 600-cent band coming out
  // as 6.
  EXPECT_EQ(option.at("deliveryFee"), 6);
  EXPECT_TRUE(option.at("warning").is_null());
  EXPECT_EQ(option.at("postalCodeMismatch"), false);
  EXPECT_EQ(option.at("parsed"), (json{{"streetName", "Avenida Independência"},
                                       {"streetNumber", "1250"},
                                       {"neighborhood", "Independência"},
                                       {"postalCode", "12031-001"}}));
  // This token is the only link between the preview and the order's coordinates below.
  const std::string token = option.at("token").get<std::string>();

  // The shift is opened before any order is placed.
  cashier.expect(201, cashier.post("/shift/open"));
  // The fee as the preview gave it, and no fee at all: the band for the token's distance.
  for (const json& fee :
       {json{{"deliveryFee", 6}, {"deliveryFeeFromPreview", true}}, json::object()}) {
    json body = {{"streetName", "Avenida Independência"},
                 {"streetNumber", "1250"},
                 {"locationToken", token}};
    body.update(fee);
    const json order = cashier.expect(201, cashier.post("/order/manual", body));
    // The coordinates come from the token, not from the street name in the body.
    EXPECT_NEAR(order.at("latitude").get<double>(), -23.0365, 1e-4) << order;
    EXPECT_NEAR(order.at("longitude").get<double>(), -45.5445, 1e-4) << order;
    EXPECT_EQ(order.at("coordinateSource"), "GEOCODED");
    EXPECT_EQ(order.at("deliveryFee"), 6);
    EXPECT_TRUE(order.at("feeSetManuallyAt").is_null());
  }
  // Without a token the order has no place.
  const json unplaced = cashier.expect(
      201, cashier.post("/order/manual", {{"streetName", "Rua Sem Mapa"}, {"streetNumber", "1"}}));
  // An order without a locationToken is still accepted with 201, but it has no coordinates and no
  // coordinateSource.
  EXPECT_TRUE(unplaced.at("latitude").is_null());
  EXPECT_TRUE(unplaced.at("coordinateSource").is_null());
}

TEST_P(DispatchApiTest, PreviewOptionsForEachKindOfAddress) {
  Api owner = service_->sign_in(0, "OWNER");
  struct Case {
    std::string label;
    std::string street;
    std::string number;
    std::string postal_code;
    std::size_t options;
    json default_option;
    json first_warning;
    bool first_has_fee;
    bool first_has_token;
    bool first_partial;
  };
  // The expected default follows the typed CEP and the distance. With two towns and no CEP there
  // is no default. With the CEP typed the default is index 0. A far place has a token but no fee
  // and no default. A place too far away has neither token nor fee.
  const std::vector<Case> cases = {
      {"one street in two towns", "Rua XV de Novembro", "100", "", 2, nullptr, nullptr, true, true,
       false},
      {"the CEP tells the towns apart", "Rua 15 de Novembro", "100", "12020-000", 2, 0, nullptr,
       true, true, false},
      {"only the start of the name", "Rua Duque", "100", "", 1, 0, nullptr, true, true, true},
      {"beyond the fee bands", "Estrada Municipal do Pinhão", "100", "", 1, 0, nullptr, false, true,
       false},
      {"more than 20 km away", "Rua Capitão Joaquim Pereira", "10", "", 1, nullptr, "far", false,
       true, false},
      {"more than 30 km away", "Avenida São João", "100", "", 1, nullptr, "tooFar", false, false,
       false},
      {"not on the map", "Rua Que Não Existe", "10", "", 0, nullptr, nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const json reply = preview(owner, c.street, c.number, c.postal_code);
    ASSERT_EQ(reply.at("options").size(), c.options) << reply;
    EXPECT_EQ(reply.at("defaultOption"), c.default_option);
    // With no options there is no first option to inspect.
    if (c.options == 0) continue;
    const json& first = reply["options"][0];
    EXPECT_EQ(first.at("warning"), c.first_warning);
    EXPECT_EQ(first.at("deliveryFee").is_number(), c.first_has_fee) << first;
    EXPECT_EQ(first.at("token").is_string(), c.first_has_token) << first;
    EXPECT_EQ(first.at("partialMatch"), c.first_partial);
    EXPECT_TRUE(first.at("distanceKm").is_number());
  }

  // Two towns: the store's first; with Taubaté's CEP typed, Pindamonhangaba's does not match.
  const json towns = preview(owner, "Rua XV de Novembro", "100", "12020-000");
  // With Taubaté's CEP typed, the first option is the Taubaté street, and only the second option
  // is flagged as a CEP mismatch.
  EXPECT_NE(towns["options"][0].at("formattedAddress").get<std::string>().find("Taubaté"),
            std::string::npos);
  EXPECT_EQ(towns["options"][0].at("postalCodeMismatch"), false);
  EXPECT_EQ(towns["options"][1].at("postalCodeMismatch"), true);
  // The other town's option lies more than 10 km from the store.
  EXPECT_GT(towns["options"][1].at("distanceKm").get<double>(), 10);
}

TEST_P(DispatchApiTest, StreetSuggestionsAndPostalCodeLookup) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const auto suggest = [&](const std::string& text) {
    return cashier.expect(200, cashier.post("/order/street-suggest", {{"streetName", text}}))
        .at("suggestions");
  };
  // A lowercase, unaccented prefix still finds the accented name.
  EXPECT_EQ(suggest("indep"),
            json::array({{{"name", "Avenida Independência"}, {"city", "Taubaté"}}}));
  EXPECT_EQ(suggest("R. XV"),
            json::array({{{"name", "Rua XV de Novembro"}, {"city", "Taubaté"}},
                         {{"name", "Rua XV de Novembro"}, {"city", "Pindamonhangaba"}}}));
  // "Av" without a period matches nothing, while "Av." lists five streets. Five matches the cap
  // checked in gazetteer_test's SuggestsAtMostFive.
  EXPECT_EQ(suggest("Av"), json::array());
  EXPECT_EQ(suggest("Av.").size(), 5u);

  const auto lookup = [&](const json& postal_code, int status) {
    return cashier.expect(status,
                          cashier.post("/order/postal-code-lookup", {{"postalCode", postal_code}}));
  };
  // A CEP is accepted as eight bare digits, without the hyphen.
  EXPECT_EQ(lookup("12020270", 200), (json{{"found", true},
                                           {"streetName", "Rua Anísio Ortiz Monteiro"},
                                           {"neighborhood", "Centro"}}));
  // Redenção da Serra's general CEP names no street; an unknown CEP neither.
  EXPECT_EQ(lookup("12170000", 200), (json{{"found", false}}));
  EXPECT_EQ(lookup("99999999", 200), (json{{"found", false}}));
  // A CEP that is too short, contains a letter, or is null is rejected with 400 and the same
  // message.
  for (const json& bad : {json("1234"), json("12a20270"), json(nullptr)}) {
    const json error = lookup(bad, 400);
    EXPECT_EQ(error.at("message"), "O CEP deve ter 8 dígitos.") << bad;
  }
}

// Checks access and input rules. A courier is refused with 403, a caller that is not signed in
// gets 401, and a cashier sending an incomplete or wrongly typed address gets 400.
TEST_P(DispatchApiTest, AddressRequestsAreForTheStoresStaff) {
  Api courier = service_->sign_in(0, "MOTOBOY");
  Api cashier = service_->sign_in(0, "CASHIER");
  const std::vector<std::pair<std::string, json>> requests = {
      {"/order/street-suggest", {{"streetName", "indep"}}},
      {"/order/postal-code-lookup", {{"postalCode", "12020270"}}},
      {"/order/address-preview", {{"streetName", "Avenida Independência"}, {"streetNumber", "1"}}},
  };
  for (const auto& [path, body] : requests) {
    EXPECT_EQ(courier.post(path, body).status, 403) << path;
    // A new client that never signed in stands in for an unauthenticated caller.
    testing::HttpClient client("127.0.0.1", service_->port());
    EXPECT_EQ(client.post_json(path, body).status, 401) << path;
  }
  // A missing number and a blank street both fail the same check.
  for (const json& body : {json{{"streetName", "Avenida Independência"}},
                           json{{"streetName", " "}, {"streetNumber", "1"}}}) {
    const json error = cashier.expect(400, cashier.post("/order/address-preview", body));
    EXPECT_EQ(error.at("message"), "Informe a rua e o número.") << body;
  }
  // A number where a string is expected is also rejected with 400.
  EXPECT_EQ(
      cashier.post("/order/address-preview", {{"streetName", 5}, {"streetNumber", "1"}}).status,
      400);
}

// A --gazetteer-file replaces the built-in streets. The file's street is found through the "R."
// abbreviation, and the demo avenue is no longer known at all.
TEST(GazetteerSetting, AnotherFileReplacesTheDemoStreets) {
  testing::TempDir dir;
  const auto file = dir.path() / "ruas.tsv";
  std::ofstream(file) << "street\tneighborhood\tcity\tstate\tpostal_code\tfirst_number\t"
                         "last_number\tstart_latitude\tstart_longitude\tend_latitude\t"
                         "end_longitude\n"
                         "Rua das Palmeiras\tJardim\tTaubaté\tSP\t12000-111\t1\t99\t-23.0200\t"
                         "-45.5500\t-23.0210\t-45.5510\n";
  DispatchService service(Engine::kSqlite, {"--gazetteer-file", file.string()});
  Api cashier = service.sign_in(0, "CASHIER");
  EXPECT_EQ(preview(cashier, "R. das Palmeiras", "50").at("options").size(), 1u);
  EXPECT_EQ(preview(cashier, "Avenida Independência", "50").at("options").size(), 0u);
}

TEST(GazetteerSetting, UnreadableFileStopsTheStart) {
  testing::TempDir dir;
  const auto file = dir.path() / "ruas.tsv";
  // A header with only two columns, so the file is rejected at its first line.
  std::ofstream(file) << "street\tcity\n";
  // Runs the service binary directly on port 0 so that the start-up failure shows in its exit code
  // and its stderr.
  const auto result =
      testing::run_service_command({"serve", "--data-dir", dir.path().string(), "--listen",
                                    "127.0.0.1:0", "--gazetteer-file", file.string()},
                                   dir.path() / "stderr.log");
  EXPECT_NE(result.exit_code, 0);
  std::ifstream log(dir.path() / "stderr.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("gazetteer, linha 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace zumbra::dispatch_testing
