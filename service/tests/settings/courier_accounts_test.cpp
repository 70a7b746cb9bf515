// The store's courier accounts from the console: registration, edits, deactivation and removal,
// and what each leaves behind.
#include <regex>

#include "settings/store_events.h"
#include "settings/store_service.h"

namespace zumbra::settings_testing {
namespace {

using nlohmann::json;

// Uses at and get, so an absent "id" or one that is not a string throws instead of yielding an
// empty value.
std::string id_of(const json& record) {
  return record.at("id").get<std::string>();
}

// Scans the list in order and returns the address of the first item whose key equals id, or
// nullptr when there is none. The pointer lives only as long as the list it points into.
const json* find_id(const json& list, const std::string& key, const std::string& id) {
  for (const auto& item : list) {
    if (item.at(key) == id) return &item;
  }
  return nullptr;
}

// Returns the status of a refresh attempt made with the bare client, so a revoked token shows as
// 401.
int refresh_status(StoreService& service, const std::string& refresh_token) {
  return service.client().post_json("/auth/refresh", {{"refreshToken", refresh_token}}).status;
}

// Builds a valid courier body and overwrites its top-level keys with changes. A key set to null
// stays present as null, which the "no phone" case relies on.
json new_courier(json changes = json::object()) {
  json body = {{"name", "João da Silva"},
               {"email", "joao.silva@exemplo.com.br"},
               {"phone", "(12) 99123-4567"},
               {"password", "senha-do-joao"}};
  body.update(changes);
  return body;
}

// A cashier registers a courier. The stored record normalises name and phone and carries a
// six-digit public id, and the courier can sign in with the e-mail and password given.
TEST_P(SettingsApiTest, ACourierRegisteredFromTheConsoleSignsInWithHisAccessData) {
  // Registering couriers is part of running the shift: cashiers do it too.
  Session cashier = service_->sign_in(0, "CASHIER");
  const json created =
      cashier.expect(201, cashier.post("/motoboy", new_courier({{"name", " João da Silva "}})));
  EXPECT_EQ(created.at("active"), true);
  // The phone is kept as digits only: "(12) 99123-4567" becomes "12991234567".
  EXPECT_EQ(created.at("phone"), "12991234567");
  // regex_match must match the whole string, so the public id has exactly six digits and nothing
  // else.
  EXPECT_TRUE(std::regex_match(created.at("publicId").get<std::string>(), std::regex("[0-9]{6}")))
      << created;
  EXPECT_EQ(created.at("user"), json({{"name", "João da Silva"},
                                      {"email", "joao.silva@exemplo.com.br"},
                                      {"emailVerifiedAt", nullptr}}));

  // Four entries means the three seeded couriers plus the new one. The listed entry must equal the
  // creation response in every field.
  const json listed = cashier.expect(200, cashier.get("/motoboy/store"));
  ASSERT_EQ(listed.size(), 4u);
  const json* found = find_id(listed, "id", id_of(created));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, created);

  // The capital J shows that sign-in matches the stored lower-case e-mail regardless of case.
  const auto signed_in = service_->login("Joao.Silva@exemplo.com.br", "senha-do-joao");
  ASSERT_EQ(signed_in.status, 200) << signed_in.body;
  EXPECT_EQ(signed_in.json().at("role"), "MOTOBOY");

  // Each courier gets a public id of his own.
  const json second = cashier.expect(
      201, cashier.post("/motoboy", new_courier({{"email", "ana.souza@exemplo.com.br"},
                                                 {"name", "Ana e Bia Souza"}})));
  // "Ana e Bia Souza" is also accepted as a full name. Its public id must differ from the first
  // courier's.
  EXPECT_NE(second.at("publicId"), created.at("publicId"));
}

// Invalid courier registrations are refused with specific messages, and a courier cannot register
// anyone.
TEST_P(SettingsApiTest, CourierRegistrationsThatWillNotDoAreRefused) {
  Session owner = service_->sign_in(0, "OWNER");
  struct Case {
    const char* label;
    json body;
    int status;
    std::string message;
  };
  // A single name, an initial with a dot, and digits as the last word all fail the full-name rule.
  // An empty name gets the plainer "Informe o nome." instead.
  const std::string not_full = "Informe nome e sobrenome.";
  // The phone cases show that nine digits without an area code and a null phone draw the same
  // message. A blank e-mail is reported as invalid, not as missing.
  const std::vector<Case> cases = {
      {"one name", new_courier({{"name", "Ana"}}), 400, not_full},
      {"an initial for surname", new_courier({{"name", "Ana S."}}), 400, not_full},
      {"a number for surname", new_courier({{"name", "Ana 12"}}), 400, not_full},
      {"no name", new_courier({{"name", ""}}), 400, "Informe o nome."},
      {"phone without area code", new_courier({{"phone", "99123-4567"}}), 400,
       "Informe o telefone do motoboy com DDD."},
      {"no phone", new_courier({{"phone", nullptr}}), 400,
       "Informe o telefone do motoboy com DDD."},
      {"password of 7 characters", new_courier({{"password", "1234567"}}), 400,
       "A senha deve ter no mínimo 8 caracteres."},
      {"no e-mail", new_courier({{"email", " "}}), 400, "Informe um e-mail válido."},
      {"the owner's e-mail", new_courier({{"email", service_->account(0, "OWNER").email}}), 409,
       "Este e-mail já é usado por outra conta."},
  };
  for (const Case& c : cases) {
    const json answer = owner.expect(c.status, owner.post("/motoboy", c.body));
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }
  Session courier = service_->sign_in(0, "MOTOBOY");
  EXPECT_EQ(courier.post("/motoboy", new_courier()).status, 403);
  // Three couriers, the seeded ones, confirm that no refused request created an account.
  EXPECT_EQ(owner.expect(200, owner.get("/motoboy/store")).size(), 3u);
}

// A partial edit changes only the fields sent. Invalid edits are refused without touching stored
// data, and a new password signs the courier out.
TEST_P(SettingsApiTest, EditingACourierChangesOnlyWhatIsSent) {
  Session cashier = service_->sign_in(0, "CASHIER");
  // The courier session and the account record both use index 0, so the e-mail and password belong
  // to this courier.
  Session courier = service_->sign_in(0, "MOTOBOY", 0);
  const Account& who = service_->account(0, "MOTOBOY", 0);
  const std::string path = "/motoboy/" + courier.user_id();

  // "12 98888-7777" is stored as "12988887777". The name is untouched and the public id is still
  // six digits.
  const json phoned = cashier.expect(200, cashier.patch(path, {{"phone", "12 98888-7777"}}));
  EXPECT_EQ(phoned.at("phone"), "12988887777");
  EXPECT_EQ(phoned.at("user").at("name"), "Motoboy 1");
  EXPECT_TRUE(std::regex_match(phoned.at("publicId").get<std::string>(), std::regex("[0-9]{6}")));
  // A stored name that is no full name may be sent back unchanged, not replaced by another.
  cashier.expect(200, cashier.patch(path, {{"name", "Motoboy 1"}}));
  // "Zé" is a single name, so it fails the full-name rule that "Motoboy 1" was allowed to keep
  // only because it was sent back unchanged.
  EXPECT_EQ(message_of(cashier.expect(400, cashier.patch(path, {{"name", "Zé"}}))),
            "Informe nome e sobrenome.");
  EXPECT_EQ(
      cashier.expect(200, cashier.patch(path, {{"name", "José Pereira"}})).at("user").at("name"),
      "José Pereira");
  // An empty body is refused. At least one of name, phone or password must be present.
  EXPECT_EQ(message_of(cashier.expect(400, cashier.patch(path, json::object()))),
            "Informe o nome, o telefone ou a nova senha.");
  EXPECT_EQ(message_of(cashier.expect(400, cashier.patch(path, {{"password", "curta"}}))),
            "A senha deve ter no mínimo 8 caracteres.");
  EXPECT_EQ(cashier.patch(path, {{"phone", "123"}}).status, 400);
  // The first listed courier still shows the phone from the first edit, after the refused password
  // and the refused "123" phone.
  EXPECT_EQ(cashier.expect(200, cashier.get("/motoboy/store"))[0].at("phone"), "12988887777");

  // A new password signs the courier out of every device.
  const json renewed = cashier.expect(200, cashier.patch(path, {{"password", "nova-senha-moto"}}));
  // The password change still returns the whole record, with the phone unchanged.
  EXPECT_EQ(renewed.at("phone"), "12988887777");
  EXPECT_EQ(refresh_status(*service_, courier.refresh_token()), 401);
  EXPECT_EQ(service_->login(who.email, who.password).status, 401);
  EXPECT_EQ(service_->login(who.email, "nova-senha-moto").status, 200);
}

// Deactivation signs the courier out and blocks his sign-in and his addition to a shift roster.
// Reactivation restores both, and being on an open shift's roster blocks later deactivation and
// removal.
TEST_P(SettingsApiTest, ADeactivatedCourierIsSignedOutAndStaysOffTheRoster) {
  Session cashier = service_->sign_in(0, "CASHIER");
  Session courier = service_->sign_in(0, "MOTOBOY", 0);
  const Account& who = service_->account(0, "MOTOBOY", 0);
  const std::string id = courier.user_id();
  const std::string active_path = "/motoboy/" + id + "/active";

  EXPECT_EQ(cashier.expect(200, cashier.patch(active_path, {{"active", false}})).at("active"),
            false);
  // The access token issued before deactivation is rejected on the courier's own endpoint.
  EXPECT_EQ(courier.get("/courier/routes").status, 401);
  EXPECT_EQ(refresh_status(*service_, courier.refresh_token()), 401);
  const auto refused = service_->login(who.email, who.password);
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.json().value("code", ""), "ACCOUNT_INACTIVE");
  // Still listed for the store, as inactive.
  EXPECT_EQ(find_id(cashier.expect(200, cashier.get("/motoboy/store")), "id", id)->at("active"),
            false);

  // An open shift refuses an inactive courier with the code MOTOBOY_INACTIVE.
  const std::string shift = id_of(cashier.expect(201, cashier.post("/shift/open")));
  EXPECT_EQ(cashier.expect(409, cashier.post("/shift/" + shift + "/motoboy", {{"motoboyId", id}}))
                .at("code"),
            "MOTOBOY_INACTIVE");
  // After reactivation the same password signs in again and he joins the roster.
  cashier.expect(200, cashier.patch(active_path, {{"active", true}}));
  EXPECT_EQ(service_->login(who.email, who.password).status, 200);
  cashier.expect(201, cashier.post("/shift/" + shift + "/motoboy", {{"motoboyId", id}}));

  // On the open shift's roster his day is still being counted.
  EXPECT_EQ(message_of(cashier.expect(409, cashier.patch(active_path, {{"active", false}}))),
            "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de "
            "desativá-lo.");
  // Removal is blocked for the same roster reason, and the sign-in that follows shows neither
  // refused call deactivated him.
  EXPECT_EQ(message_of(cashier.expect(409, cashier.post("/motoboy/" + id + "/remove"))),
            "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de "
            "removê-lo.");
  EXPECT_EQ(service_->login(who.email, who.password).status, 200);
}

// Removing a courier after a completed delivery and a closed shift drops him from the lists and
// blocks his sign-in. The closed shift's report stays as it was.
TEST_P(SettingsApiTest, ARemovedCourierLeavesTheListsButHisWorkStaysInTheReport) {
  Session cashier = service_->sign_in(0, "CASHIER");
  const Account& who = service_->account(0, "MOTOBOY", 0);
  const std::string id = service_->sign_in(0, "MOTOBOY", 0).user_id();

  // A day's work: one delivery by this courier, the shift closed.
  const std::string shift = id_of(cashier.expect(201, cashier.post("/shift/open")));
  const std::string base = "/shift/" + shift;
  // The courier joins the roster with a daily rate of 40. A manual order then goes on a route that
  // is dispatched and completed.
  cashier.expect(201, cashier.post(base + "/motoboy", {{"motoboyId", id}, {"dailyRate", 40}}));
  const json order = cashier.expect(
      201, cashier.post("/order/manual",
                        {{"streetName", "Rua Um"}, {"streetNumber", "1"}, {"deliveryFee", 6}}));
  const std::string route = id_of(cashier.expect(
      201, cashier.post("/route",
                        {{"shiftId", shift}, {"orderIds", {order.at("id")}}, {"motoboyId", id}})));
  cashier.expect(204, cashier.patch("/route/" + route + "/dispatch"));
  cashier.expect(204, cashier.patch("/route/" + route + "/complete"));
  // Closing the shift returns the report, which must contain an entry for this courier.
  const json report = cashier.expect(200, cashier.patch(base + "/close"));
  ASSERT_NE(find_id(report, "motoboyId", id), nullptr) << report;

  cashier.expect(204, cashier.post("/motoboy/" + id + "/remove"));
  // Once removed, he appears neither in the store's courier list nor among the schedule
  // candidates.
  EXPECT_EQ(find_id(cashier.expect(200, cashier.get("/motoboy/store")), "id", id), nullptr);
  EXPECT_EQ(find_id(cashier.expect(200, cashier.get("/motoboy/schedule-candidates")), "id", id),
            nullptr);
  // The report read after removal must equal the one returned at close.
  EXPECT_EQ(cashier.expect(200, cashier.get(base + "/report")), report);
  // The removed courier cannot sign in, and a second removal or an edit of him gives 404.
  EXPECT_EQ(service_->login(who.email, who.password).status, 401);
  EXPECT_EQ(cashier.post("/motoboy/" + id + "/remove").status, 404);
  EXPECT_EQ(cashier.patch("/motoboy/" + id, {{"phone", "12988887777"}}).status, 404);

  // The address is free for a new account.
  cashier.expect(201, cashier.post("/motoboy", new_courier({{"email", who.email}})));
}

// Courier and cashier changes sent by store 1's owner against store 0's accounts all get 404 and
// leave those accounts as they were.
TEST_P(SettingsApiTest, AnotherStoresCouriersAndAccountsAreNotFound) {
  Session owner = service_->sign_in(0, "OWNER");
  const std::string courier = service_->sign_in(0, "MOTOBOY").user_id();
  const std::string cashier = service_->sign_in(0, "CASHIER").user_id();
  Session other = service_->sign_in(1, "OWNER");
  struct Probe {
    std::string method;
    std::string path;
    json body;
  };
  // The removal probe carries a null body because that route takes none.
  const std::vector<Probe> probes = {
      {"PATCH", "/motoboy/" + courier, {{"phone", "12988887777"}}},
      {"PATCH", "/motoboy/" + courier + "/active", {{"active", false}}},
      {"POST", "/motoboy/" + courier + "/remove", nullptr},
      {"PATCH", "/user/" + cashier + "/active", {{"active", false}}},
      {"PATCH", "/user/" + cashier + "/password", {{"password", "12345678"}}},
  };
  // The phone is read before the probes so that the phone-edit probe can be shown to have had no
  // effect.
  const json phone_before =
      find_id(owner.expect(200, owner.get("/motoboy/store")), "id", courier)->at("phone");
  // The method string chooses post or patch, and the failure output names the probe with the
  // server's answer.
  for (const Probe& probe : probes) {
    const auto answer = probe.method == "POST" ? other.post(probe.path, probe.body)
                                               : other.patch(probe.path, probe.body);
    EXPECT_EQ(answer.status, 404) << probe.method << " " << probe.path << " " << answer.body;
  }
  // After the probes the cashier still signs in and works, and the courier is still active with
  // the same phone.
  EXPECT_EQ(service_->sign_in(0, "CASHIER").get("/store/me").status, 200);
  EXPECT_EQ(find_id(owner.expect(200, owner.get("/motoboy/store")), "id", courier)->at("active"),
            true);
  EXPECT_EQ(find_id(owner.expect(200, owner.get("/motoboy/store")), "id", courier)->at("phone"),
            phone_before);
}

// Each courier change made by the cashier must deliver a dashboard_updated event, within ten
// seconds, to a listener opened with the owner's token. The listener opens before the first change
// so that the event can reach it.
TEST_P(SettingsApiTest, CourierChangesReachTheStoresConsoles) {
  Session owner = service_->sign_in(0, "OWNER");
  Session cashier = service_->sign_in(0, "CASHIER");
  StoreEvents console(service_->port(), owner.access_token());
  const std::string id = id_of(cashier.expect(201, cashier.post("/motoboy", new_courier())));
  EXPECT_TRUE(console.wait_for("dashboard_updated", std::chrono::seconds(10)));
  cashier.expect(200, cashier.patch("/motoboy/" + id + "/active", {{"active", false}}));
  EXPECT_TRUE(console.wait_for("dashboard_updated", std::chrono::seconds(10)));
  cashier.expect(204, cashier.post("/motoboy/" + id + "/remove"));
  EXPECT_TRUE(console.wait_for("dashboard_updated", std::chrono::seconds(10)));
}

}  // namespace
}  // namespace zumbra::settings_testing
