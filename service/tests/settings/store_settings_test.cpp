// The store's delivery settings and fee bands through the API: what the owner saves, what the
// service refuses and in which words, what a cashier may and may not change.
#include "settings/store_events.h"
#include "settings/store_service.h"

namespace zumbra::settings_testing {
namespace {

using nlohmann::json;

json bands_of(Session& session) {
  // The band list from a fresh GET, which shows what the service stored and not only what a PATCH
  // answered.
  return session.expect(200, session.get("/store/me")).at("deliveryRanges");
}

TEST_P(SettingsApiTest, TheOwnerSavesEachDeliverySettingAndTheStoreShowsIt) {
  Session owner = service_->sign_in(0, "OWNER");
  struct Case {
    const char* label;
    json body;
    const char* field;
    json stored;
  };
  // The cases run in order against the same store, so each one builds on the last. Contacts are
  // stored as normalised digits, 30.6 minutes rounds to 31, and a rate sent as text "38.90" is
  // read as 38.9.
  const std::vector<Case> cases = {
      {"contact as typed",
       {{"motoboyContact", "(12) 99876-5432"}},
       "motoboyContact",
       "12998765432"},
      {"contact with country code",
       {{"motoboyContact", "+55 12 3632-1000"}},
       "motoboyContact",
       "1236321000"},
      {"shortest delivery time", {{"defaultDeliveryMinutes", 5}}, "defaultDeliveryMinutes", 5},
      {"longest delivery time", {{"defaultDeliveryMinutes", 240}}, "defaultDeliveryMinutes", 240},
      {"a fraction of a minute", {{"defaultDeliveryMinutes", 30.6}}, "defaultDeliveryMinutes", 31},
      {"single fee on", {{"singleFeeForGroupedOrders", true}}, "singleFeeForGroupedOrders", true},
      {"single fee off",
       {{"singleFeeForGroupedOrders", false}},
       "singleFeeForGroupedOrders",
       false},
      {"forget customers", {{"rememberCustomers", false}}, "rememberCustomers", false},
      {"remember customers", {{"rememberCustomers", true}}, "rememberCustomers", true},
      {"daily rate", {{"defaultDailyRate", 45.5}}, "defaultDailyRate", 45.5},
      {"daily rate as text", {{"defaultDailyRate", "38.90"}}, "defaultDailyRate", 38.9},
      {"no daily rate", {{"defaultDailyRate", nullptr}}, "defaultDailyRate", nullptr},
  };
  for (const Case& c : cases) {
    const json answer = owner.expect(200, owner.patch("/store/me", c.body));
    EXPECT_EQ(answer.at(c.field), c.stored) << c.label;
    EXPECT_EQ(owner.expect(200, owner.get("/store/me")).at(c.field), c.stored) << c.label;
  }
  // One field changed leaves the others alone.
  const json store = owner.expect(200, owner.get("/store/me"));
  // The contact comes from the second case and the minutes from the 30.6 case; the later cases
  // sent other fields only.
  EXPECT_EQ(store.at("motoboyContact"), "1236321000");
  EXPECT_EQ(store.at("defaultDeliveryMinutes"), 31);
  EXPECT_EQ(store.at("name"), "Zumbra Demo Taubaté");
  // The other store kept its own settings.
  Session other = service_->sign_in(1, "OWNER");
  // Store 1's owner still sees that store's seeded delivery time.
  EXPECT_EQ(other.expect(200, other.get("/store/me")).at("defaultDeliveryMinutes"), 40);
}

TEST_P(SettingsApiTest, BadSettingsAreRefusedInPortugueseAndChangeNothing) {
  Session owner = service_->sign_in(0, "OWNER");
  const json before = owner.expect(200, owner.get("/store/me"));
  struct Case {
    const char* label;
    json body;
    std::string message;
  };
  const std::string contact =
      "Informe o contato para os motoboys: telefone com DDD, de 10 ou 11 dígitos.";
  const std::string minutes = "Informe um valor entre 5 e 240 minutos.";
  // Minutes sent as text are refused, unlike a rate sent as text. A contact must be text, may not
  // be cleared with null, and an 11-digit mobile needs the 9.
  const std::vector<Case> cases = {
      {"contact too short", {{"motoboyContact", "12 3456-789"}}, contact},
      {"mobile without the 9", {{"motoboyContact", "12 88765-4321"}}, contact},
      {"contact cleared", {{"motoboyContact", nullptr}}, contact},
      {"contact as a number", {{"motoboyContact", 12998765432}}, contact},
      {"4 minutes", {{"defaultDeliveryMinutes", 4}}, minutes},
      {"241 minutes", {{"defaultDeliveryMinutes", 241}}, minutes},
      {"minutes as text", {{"defaultDeliveryMinutes", "30"}}, minutes},
      {"switch as text",
       {{"singleFeeForGroupedOrders", "sim"}},
       "O campo \"singleFeeForGroupedOrders\" deve ser verdadeiro ou falso."},
      {"customers switch as text",
       {{"rememberCustomers", "não"}},
       "O campo \"rememberCustomers\" deve ser verdadeiro ou falso."},
      {"negative daily rate",
       {{"defaultDailyRate", -1}},
       "O valor do campo \"defaultDailyRate\" é inválido. Informe um valor em reais de até R$ "
       "10.000,00."},
      {"daily rate in words",
       {{"defaultDailyRate", "trinta"}},
       "O valor do campo \"defaultDailyRate\" é inválido. Informe um valor em reais de até R$ "
       "10.000,00."},
      {"nothing to change", json::object(), "Informe a configuração a alterar."},
      {"a field set elsewhere",
       {{"name", "Outra loja"}},
       "O campo \"name\" não pode ser alterado por aqui."},
      {"a good field with a bad one",
       {{"defaultDeliveryMinutes", 30}, {"motoboyContact", "123"}},
       contact},
  };
  for (const Case& c : cases) {
    const json answer = owner.expect(400, owner.patch("/store/me", c.body));
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }
  // The whole store equals the first read, so none of the refused bodies wrote anything.
  EXPECT_EQ(owner.expect(200, owner.get("/store/me")), before);
}

TEST_P(SettingsApiTest, FeeBandsAreReplacedByTheListTheOwnerSends) {
  Session owner = service_->sign_in(0, "OWNER");
  // Distances and prices may be numbers or text. The sent list replaces the stored one, and the
  // answer gives every value back as a double.
  const json saved = owner.expect(
      200, owner.patch("/store/me/delivery-ranges", {{"ranges",
                                                      {{{"maxKm", 2.5}, {"price", 5.5}},
                                                       {{"maxKm", "6"}, {"price", "8.00"}},
                                                       {{"maxKm", 10}, {"price", 12}}}}}));
  const json expected = {{{"maxKm", 2.5}, {"price", 5.5}},
                         {{"maxKm", 6.0}, {"price", 8.0}},
                         {{"maxKm", 10.0}, {"price", 12.0}}};
  EXPECT_EQ(saved.at("deliveryRanges"), expected);
  EXPECT_EQ(bands_of(owner), expected);

  // A free first band and nothing else.
  owner.expect(
      200, owner.patch("/store/me/delivery-ranges", {{"ranges", {{{"maxKm", 1}, {"price", 0}}}}}));
  EXPECT_EQ(bands_of(owner), json({{{"maxKm", 1.0}, {"price", 0.0}}}));

  // No band at all: orders go out without a fee.
  owner.expect(200, owner.patch("/store/me/delivery-ranges", {{"ranges", json::array()}}));
  EXPECT_EQ(bands_of(owner), json::array());

  // The other store's bands are untouched.
  Session other = service_->sign_in(1, "OWNER");
  // Store 1 still has its three seeded bands.
  EXPECT_EQ(bands_of(other).size(), 3u);
}

TEST_P(SettingsApiTest, FeeBandsThatDoNotHoldTogetherAreRefused) {
  Session owner = service_->sign_in(0, "OWNER");
  const json before = bands_of(owner);
  const auto band = [](json km, json price) { return json{{"maxKm", km}, {"price", price}}; };
  json too_many = json::array();
  // 31 bands with rising whole-kilometre distances, valid in every way except their count.
  for (int i = 1; i <= 31; ++i) too_many.push_back(band(i, 5));
  const std::string incomplete = "Informe a distância e o valor de todas as faixas.";
  struct Case {
    const char* label;
    json body;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no list", json::object(), "Envie as faixas de taxa na lista \"ranges\"."},
      {"list as text", {{"ranges", "3 km"}}, "Envie as faixas de taxa na lista \"ranges\"."},
      {"zero km", {{"ranges", {band(0, 5)}}}, incomplete},
      {"negative km", {{"ranges", {band(-2, 5)}}}, incomplete},
      {"km in words", {{"ranges", {band("três", 5)}}}, incomplete},
      {"price missing", {{"ranges", {json{{"maxKm", 3}}}}}, incomplete},
      {"negative price", {{"ranges", {band(3, -1)}}}, incomplete},
      {"price in words", {{"ranges", {band(3, "cinco")}}}, incomplete},
      {"band as a number", {{"ranges", {3}}}, incomplete},
      {"same distance twice as number and text",
       {{"ranges", {band(2.5, 5), band("2.5", 6)}}},
       "Há faixas com a mesma distância máxima."},
      {"decreasing distances",
       {{"ranges", {band(5, 8), band(3, 6)}}},
       "Envie as faixas em ordem crescente de distância."},
      {"too far", {{"ranges", {band(200.5, 50)}}}, "A distância de uma faixa vai até 200 km."},
      {"fee too high",
       {{"ranges", {band(3, 1000.01)}}},
       "A taxa de uma faixa vai até R$ 1.000,00."},
      {"too many bands", {{"ranges", too_many}}, "Cadastre no máximo 30 faixas de taxa."},
  };
  for (const Case& c : cases) {
    const json answer = owner.expect(400, owner.patch("/store/me/delivery-ranges", c.body));
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }
  // Every refusal left store 0's bands as they were.
  EXPECT_EQ(bands_of(owner), before);
  // The limits themselves are accepted.
  owner.expect(200, owner.patch("/store/me/delivery-ranges", {{"ranges", {band(200, 1000)}}}));
}

TEST_P(SettingsApiTest, ACashierReadsTheSettingsButChangesOnlyTheDefaultDailyRate) {
  Session cashier = service_->sign_in(0, "CASHIER");
  const json before = cashier.expect(200, cashier.get("/store/me"));

  const json refused = cashier.expect(
      403,
      cashier.patch("/store/me/delivery-ranges", {{"ranges", {{{"maxKm", 3}, {"price", 1}}}}}));
  EXPECT_EQ(message_of(refused), "Somente o proprietário altera as faixas de taxa.");
  EXPECT_EQ(cashier.expect(200, cashier.get("/store/me")).at("deliveryRanges"),
            before.at("deliveryRanges"));

  // Each body touches an owner setting, so the cashier gets 403 before any value is checked. Even
  // the invalid 4 minutes gets 403, not 400.
  const std::vector<json> owner_fields = {
      {{"motoboyContact", "12998765432"}},
      {{"defaultDeliveryMinutes", 30}},
      {{"singleFeeForGroupedOrders", true}},
      {{"rememberCustomers", false}},
      // Even with the one field a cashier may change beside it, or a bad value.
      {{"defaultDailyRate", 40}, {"defaultDeliveryMinutes", 30}},
      {{"defaultDeliveryMinutes", 4}},
  };
  for (const json& body : owner_fields) {
    const json answer = cashier.expect(403, cashier.patch("/store/me", body));
    EXPECT_EQ(message_of(answer), "Somente o proprietário altera esta configuração.") << body;
  }
  EXPECT_EQ(cashier.expect(200, cashier.get("/store/me")), before);

  // The daily rate alone is accepted, and 42 comes back as 42.0.
  const json rate = cashier.expect(200, cashier.patch("/store/me", {{"defaultDailyRate", 42}}));
  EXPECT_EQ(rate.at("defaultDailyRate"), 42.0);

  // Couriers use their own app: the console's settings are closed to them.
  Session courier = service_->sign_in(0, "MOTOBOY");
  // Couriers get 403 on both settings routes, even for the field cashiers may change.
  EXPECT_EQ(courier.patch("/store/me", {{"defaultDailyRate", 10}}).status, 403);
  EXPECT_EQ(courier.patch("/store/me/delivery-ranges", {{"ranges", json::array()}}).status, 403);
}

TEST_P(SettingsApiTest, SettingChangesReachTheStoresConsoles) {
  Session owner = service_->sign_in(0, "OWNER");
  Session cashier = service_->sign_in(0, "CASHIER");
  // The console connects as the cashier before any change is made, so no announcement is missed.
  StoreEvents console(service_->port(), cashier.access_token());

  owner.expect(200, owner.patch("/store/me", {{"motoboyContact", "12998765432"}}));
  EXPECT_TRUE(console.wait_for("dashboard_updated", std::chrono::seconds(10)));
  owner.expect(
      200, owner.patch("/store/me/delivery-ranges", {{"ranges", {{{"maxKm", 4}, {"price", 7}}}}}));
  // wait_for consumed the first announcement, so this true needs a second one, from the band
  // change.
  EXPECT_TRUE(console.wait_for("dashboard_updated", std::chrono::seconds(10)));
  // A refused change announces nothing.
  cashier.expect(403, cashier.patch("/store/me", {{"defaultDeliveryMinutes", 30}}));
  // A refused change must send nothing within 1.5 s. This relies on the earlier waits having
  // consumed every announcement so far.
  EXPECT_FALSE(console.wait_for("dashboard_updated", std::chrono::milliseconds(1500)));
}

}  // namespace
}  // namespace zumbra::settings_testing
