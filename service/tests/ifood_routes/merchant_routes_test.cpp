// The iFood stores page's requests through the real service: the stored links with iFood's side,
// who may read and change what, and what is refused before iFood is asked, on both engines.
#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// The one sentence given for every store this caller cannot reach, whether it is linked elsewhere,
// linked nowhere or unknown, so the answer does not tell those cases apart.
const char kNotLinked[] = "Esta loja do iFood não está ligada a esta conta.";

std::string merchant_path(const std::string& merchant_id) {
  return "/ifood/merchants/" + merchant_id;
}

// Every request of the page for one iFood store, with a body the service would take.
std::vector<std::pair<std::string, std::string>> page_requests(const std::string& merchant_id) {
  const std::string base = merchant_path(merchant_id);
  // One request per route of the page. The pause id pausa-1 in the DELETE path was never created,
  // and the tests only expect refusals that come before it would be looked up.
  return {{"GET", base},
          {"GET", base + "/interruptions"},
          {"POST", base + "/interruptions"},
          {"DELETE", base + "/interruptions/pausa-1"},
          {"GET", base + "/opening-hours"},
          {"PUT", base + "/opening-hours"}};
}

// Both bodies pass validation on their own: 30 is an allowed duration, and the Monday shift ends
// after it starts. A refusal seen with them therefore comes from who asks or which store, not from
// the body.
const json kPause = {{"durationMinutes", 30}, {"note", "Falta de motoboys"}};
const json kWeek =
    json::parse(R"({"shifts": [{"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"}]})");

// Any method other than GET, DELETE or PUT is sent as a POST with the pause body; page_requests
// uses POST only for the new pause.
testing::ClientResponse send(Caller& caller, const std::string& method, const std::string& path) {
  if (method == "GET") return caller.get(path);
  if (method == "DELETE") return caller.del(path);
  if (method == "PUT") return caller.put(path, kWeek);
  return caller.post(path, kPause);
}

TEST_P(MarketplaceApiTest, TheStoreListIsTheStoredLinksWithIfoodsSide) {
  Caller owner = service_->sign_in(0, "OWNER");
  // Before the sandbox holds any store, the owner's list is an empty array, not an error.
  EXPECT_EQ(owner.expect(200, owner.get("/ifood/merchants")), json::array());

  SandboxPeer ifood = service_->sandbox(0);
  Caller& sandbox = ifood.caller();
  // A PUT to the sandbox sets iFood's side of a store by its id; the fields sent below become the
  // name, open and message iFood reports.
  const std::string merchants = ifood.base() + "/merchants/";
  sandbox.expect(
      200, sandbox.put(merchants + "m-sul",
                       {{"name", "Bar Sul"}, {"open", false}, {"message", "Fora do horário"}}));
  sandbox.expect(200,
                 sandbox.put(merchants + "m-centro", {{"name", "Adega Centro"}, {"open", true}}));
  // No name: the link takes the store's; iFood says nothing of it yet.
  sandbox.expect(200, sandbox.put(merchants + "m-novo", {{"open", nullptr}, {"message", ""}}));
  // iFood's side only: a store nobody linked is not listed.
  sandbox.expect(200, sandbox.put(merchants + "m-solto", {{"open", true}, {"link", false}}));

  // The list is ordered by name (Adega Centro, Bar Sul, Zumbra Demo Taubaté). m-novo shows open
  // null, and its empty message becomes null. m-solto is absent because it was put with link
  // false.
  EXPECT_EQ(owner.expect(200, owner.get("/ifood/merchants")), json::parse(R"([
    {"merchantId": "m-centro", "name": "Adega Centro", "ifoodName": "Adega Centro",
     "linked": true, "open": true, "message": null},
    {"merchantId": "m-sul", "name": "Bar Sul", "ifoodName": "Bar Sul",
     "linked": true, "open": false, "message": "Fora do horário"},
    {"merchantId": "m-novo", "name": "Zumbra Demo Taubaté", "ifoodName": null,
     "linked": true, "open": null, "message": null}])"));

  // Another store has none of them, and cannot reach them by id.
  Caller other = service_->sign_in(1, "OWNER");
  // The second store's list is empty. The loop then checks every route of the page against three
  // ids: one linked to the first store, one linked to nobody and one iFood never had.
  EXPECT_EQ(other.expect(200, other.get("/ifood/merchants")), json::array());
  for (const std::string id : {"m-sul", "m-solto", "desconhecida"}) {
    for (const auto& [method, path] : page_requests(id)) {
      EXPECT_EQ(other.refused(404, "IFOOD_NOT_FOUND", send(other, method, path)), kNotLinked)
          << method << ' ' << path;
    }
  }
  // The store's own unlinked iFood store is as unknown.
  owner.refused(404, "IFOOD_NOT_FOUND", owner.get(merchant_path("m-solto")));
}

TEST_P(MarketplaceApiTest, TheDetailCarriesTheServicesNameAndIfoodsFreshStatus) {
  SandboxPeer ifood = service_->sandbox(0);
  ifood.caller().expect(
      200,
      ifood.caller().put(ifood.base() + "/merchants/m-sul",
                         {{"name", "Bar Sul"}, {"open", false}, {"message", "Fora do horário"}}));
  // A cashier may read a store's detail; only changing opening hours is kept for the owner, as a
  // later test shows.
  Caller cashier = service_->sign_in(0, "CASHIER");
  const json detail = cashier.expect(200, cashier.get(merchant_path("m-sul")));
  EXPECT_EQ(detail.at("name"), "Bar Sul");
  EXPECT_EQ(detail.at("open"), false);
  EXPECT_EQ(detail.at("message"), "Fora do horário");
  // Both names read Bar Sul here, the name the sandbox gave the store.
  EXPECT_EQ(detail.at("ifood").at("name"), "Bar Sul");
  // Every address field is there for the page to read, null when iFood gave none.
  for (const char* field : {"street", "number", "district", "city", "state", "postalCode"}) {
    // contains is true for a key holding null, so this passes whether or not the sandbox supplied
    // an address.
    EXPECT_TRUE(detail.at("ifood").at("address").contains(field)) << field;
  }
  EXPECT_TRUE(detail.at("operations").is_array());
}

TEST_P(MarketplaceApiTest, CouriersAreRefusedAndOnlyTheOwnerChangesOpeningHours) {
  SandboxPeer ifood = service_->sandbox(0);
  ifood.caller().expect(200, ifood.caller().put(ifood.base() + "/merchants/m-1", {{"open", true}}));
  Caller courier = service_->sign_in(0, "MOTOBOY");
  // Couriers get 403 on the list and on every route of the page, reads included, for m-1, a store
  // the owner reaches in the next test.
  courier.expect(403, courier.get("/ifood/merchants"));
  for (const auto& [method, path] : page_requests("m-1")) {
    courier.expect(403, send(courier, method, path));
  }
  Caller cashier = service_->sign_in(0, "CASHIER");
  // The cashier's body is the valid kWeek, so OWNER_ONLY is about the role alone.
  EXPECT_EQ(cashier.refused(403, "OWNER_ONLY",
                            cashier.put(merchant_path("m-1") + "/opening-hours", kWeek)),
            "Somente o proprietário altera o horário de funcionamento.");
}

TEST_P(MarketplaceApiTest, BodiesTheIfoodPagesWouldNotSendAreRefusedWithTheirSentence) {
  SandboxPeer ifood = service_->sandbox(0);
  ifood.caller().expect(200, ifood.caller().put(ifood.base() + "/merchants/m-1", {{"open", true}}));
  Caller owner = service_->sign_in(0, "OWNER");
  const std::string pauses = merchant_path("m-1") + "/interruptions";
  // Duration and note are each checked with their own sentence; a note of two spaces counts as
  // none.
  EXPECT_EQ(owner.refused(400, "INVALID_FIELD",
                          owner.post(pauses, {{"durationMinutes", 45}, {"note", "Chuva"}})),
            "Escolha uma duração de 15, 30, 60 ou 120 minutos.");
  EXPECT_EQ(owner.refused(400, "INVALID_FIELD",
                          owner.post(pauses, {{"durationMinutes", 15}, {"note", "  "}})),
            "Informe o motivo da pausa (até 255 caracteres).");
  // A JSON array body is refused as INVALID_JSON before any field is read, the same code as text
  // that does not parse.
  owner.refused(400, "INVALID_JSON", owner.post(pauses, "[]"));

  const std::string hours = merchant_path("m-1") + "/opening-hours";
  // A shift that crosses midnight, 22:00 to 02:00, is refused rather than split. The sentence
  // names the weekday in Portuguese and quotes both times.
  EXPECT_EQ(owner.refused(400, "INVALID_FIELD", owner.put(hours, json::parse(R"({"shifts": [
                            {"dayOfWeek": "MONDAY", "start": "22:00", "end": "02:00"}]})"))),
            "Horário de segunda-feira: o fim (02:00) deve ser posterior ao início (22:00).");
  // An empty shift list is refused instead of clearing the week.
  EXPECT_EQ(owner.refused(400, "INVALID_FIELD", owner.put(hours, {{"shifts", json::array()}})),
            "Informe ao menos um horário de funcionamento.");
}

TEST_P(MarketplaceApiTest, WithoutAMarketplaceThePagesSayTheIntegrationIsOff) {
  // A second service on the same engine, built without the sandbox and with one instance, stands
  // for a server with no marketplace configured.
  MarketplaceService off(GetParam(), {.sandbox = false, .instances = 1});
  Caller owner = off.sign_in(0, "OWNER");
  // The page's list answers 503, while the dashboard status route below still answers 200 with an
  // empty array.
  EXPECT_EQ(owner.refused(503, "IFOOD_NOT_CONFIGURED", owner.get("/ifood/merchants")),
            "A integração com o iFood não está ativa neste servidor.");
  // The dashboard's pills simply show no iFood store.
  EXPECT_EQ(owner.expect(200, owner.get("/store/ifood-status")), json::array());
}

}  // namespace
}  // namespace zumbra::marketplace_testing
