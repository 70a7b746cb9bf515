// The store's console accounts: the owner creates cashiers, switches them off and on and sets
// their passwords; nobody else does, and no other store's account is reachable.
#include "settings/store_service.h"

namespace zumbra::settings_testing {
namespace {

using nlohmann::json;

std::string capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Posts the refresh token to /auth/refresh through the bare client rather than a session, and
// returns only the HTTP status. Tests use it to check whether a session opened before an account
// change can still renew itself.
int refresh_status(StoreService& service, const std::string& refresh_token) {
  return service.client().post_json("/auth/refresh", {{"refreshToken", refresh_token}}).status;
}

// The owner of store 0 creates a cashier, finds her in the console list and watches her sign in.
// The same sign-in also shows which store she belongs to.
TEST_P(SettingsApiTest, TheOwnerCreatesACashierWhoSignsInAndIsListed) {
  Session owner = service_->sign_in(0, "OWNER");
  const json created =
      owner.expect(201, owner.post("/user/cashier", {{"name", "  Maria Lima "},
                                                     {"email", " Maria.Lima@Exemplo.com.br "},
                                                     {"password", "senha-da-maria"}}));
  // The spaces around name and e-mail are dropped, but the e-mail keeps the capitals it was sent
  // with.
  EXPECT_EQ(created.at("name"), "Maria Lima");
  EXPECT_EQ(created.at("email"), "Maria.Lima@Exemplo.com.br");
  EXPECT_EQ(created.at("role"), "CASHIER");
  EXPECT_EQ(created.at("active"), true);

  // Console accounts only, by name; couriers are listed as couriers.
  const json listed = owner.expect(200, owner.get("/user/store"));
  // The comparison against expected is order-sensitive. The list must therefore hold exactly these
  // three name and role pairs, in this order.
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto& account : listed) seen.emplace_back(account.at("name"), account.at("role"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Caixa Demo", "CASHIER"}, {"Dono Demo", "OWNER"}, {"Maria Lima", "CASHIER"}};
  EXPECT_EQ(seen, expected);

  // The address is typed here in lower case while it was stored with capitals, so sign-in must
  // match e-mails regardless of case. The /store/me name then shows the new cashier belongs to
  // store 0.
  Session maria = service_->sign_in_as("maria.lima@exemplo.com.br", "senha-da-maria");
  EXPECT_EQ(maria.expect(200, maria.get("/store/me")).at("name"), "Zumbra Demo Taubaté");
  // A cashier reads the list too.
  EXPECT_EQ(maria.expect(200, maria.get("/user/store")).size(), 3u);
}

// Invalid cashier bodies from the owner, and any creation attempt from a cashier or a courier, are
// refused with specific statuses and messages.
TEST_P(SettingsApiTest, CashierAccountsThatWillNotDoAreRefused) {
  Session owner = service_->sign_in(0, "OWNER");
  // Starts from a valid body and overwrites only the top-level keys given in changes. Each case
  // therefore differs from an acceptable request in one field.
  const auto cashier_body = [](json changes) {
    json body = {
        {"name", "Maria Lima"}, {"email", "maria@exemplo.com.br"}, {"password", "12345678"}};
    body.update(changes);
    return body;
  };
  struct Case {
    const char* label;
    json body;
    int status;
    std::string message;
  };
  // The limits tested sit one step past the edge: a 7-character password against a minimum of 8,
  // and a 101-character name against a maximum of 100. The two 409 cases show that e-mail
  // uniqueness ignores case, covers couriers, and reaches other stores' accounts. The leading
  // space in the last case shows the address is trimmed before it is compared.
  const std::vector<Case> cases = {
      {"password of 7 characters", cashier_body({{"password", "1234567"}}), 400,
       "A senha deve ter no mínimo 8 caracteres."},
      {"blank name", cashier_body({{"name", "   "}}), 400, "Informe o nome."},
      {"name too long", cashier_body({{"name", std::string(101, 'a')}}), 400,
       "O nome aceita no máximo 100 caracteres."},
      {"e-mail without at sign", cashier_body({{"email", "maria"}}), 400,
       "Informe um e-mail válido."},
      {"a courier's e-mail in capitals",
       cashier_body({{"email", capitals(service_->account(0, "MOTOBOY").email)}}), 409,
       "Este e-mail já é usado por outra conta."},
      {"another store's e-mail",
       cashier_body({{"email", " " + service_->account(1, "OWNER").email}}), 409,
       "Este e-mail já é usado por outra conta."},
  };
  // The label is streamed into the failure message so that a mismatch names the case that produced
  // it.
  for (const Case& c : cases) {
    const json answer = owner.expect(c.status, owner.post("/user/cashier", c.body));
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }

  // Only the owner may create cashiers. A cashier gets 403 with the owner-only message, while a
  // courier may neither create nor read the console list.
  Session cashier = service_->sign_in(0, "CASHIER");
  EXPECT_EQ(
      message_of(cashier.expect(403, cashier.post("/user/cashier", cashier_body(json::object())))),
      "Somente o proprietário da loja pode fazer esta alteração.");
  Session courier = service_->sign_in(0, "MOTOBOY");
  EXPECT_EQ(courier.post("/user/cashier", cashier_body(json::object())).status, 403);
  EXPECT_EQ(courier.get("/user/store").status, 403);
  // Two accounts, the seeded owner and cashier, confirm that none of the refused requests above
  // left an account behind.
  EXPECT_EQ(owner.expect(200, owner.get("/user/store")).size(), 2u);
}

// Switching a cashier off kills her live access and refresh tokens and blocks new sign-ins.
// Switching her back on lets her sign in again.
TEST_P(SettingsApiTest, ADeactivatedCashierIsSignedOutEverywhereAndCannotSignIn) {
  Session owner = service_->sign_in(0, "OWNER");
  Session cashier = service_->sign_in(0, "CASHIER");
  const Account& who = service_->account(0, "CASHIER");
  const std::string path = "/user/" + cashier.user_id() + "/active";

  const json off = owner.expect(200, owner.patch(path, {{"active", false}}));
  EXPECT_EQ(off.at("active"), false);
  // The access token issued before deactivation is rejected at once, not only at the next sign-in.
  EXPECT_EQ(cashier.get("/store/me").status, 401);
  EXPECT_EQ(refresh_status(*service_, cashier.refresh_token()), 401);
  const auto refused = service_->login(who.email, who.password);
  // 401 with its own code and reason, which the sign-in screen shows as it is.
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.json().value("code", ""), "ACCOUNT_INACTIVE");
  EXPECT_EQ(message_of(refused.json()),
            "Esta conta está desativada. Fale com o responsável pela loja para reativá-la.");
  // A wrong password still reads as a wrong password.
  const auto wrong = service_->login(who.email, "nao-e-esta");
  EXPECT_EQ(wrong.status, 401);
  // With a wrong password the answer stays INVALID_CREDENTIALS, so ACCOUNT_INACTIVE is seen only
  // when the password is right.
  EXPECT_EQ(wrong.json().value("code", ""), "INVALID_CREDENTIALS");
  // The flag stays false if the cashier is missing from the list. The check therefore fails both
  // when the account vanished and when it still reads as active.
  bool listed_inactive = false;
  for (const auto& account : owner.expect(200, owner.get("/user/store"))) {
    if (account.at("id") == cashier.user_id()) listed_inactive = !account.at("active").get<bool>();
  }
  EXPECT_TRUE(listed_inactive);

  // Reactivation is shown by a fresh sign-in whose access token reaches /store/me.
  EXPECT_EQ(owner.expect(200, owner.patch(path, {{"active", true}})).at("active"), true);
  Session again = service_->sign_in(0, "CASHIER");
  EXPECT_EQ(again.get("/store/me").status, 200);
}

// Each refused target or body for the active switch gets its own status and message.
TEST_P(SettingsApiTest, AccountSwitchesThatMustNotHappenAreRefused) {
  Session owner = service_->sign_in(0, "OWNER");
  // Only the user ids are kept; these sessions are not used afterwards.
  const std::string cashier_id = service_->sign_in(0, "CASHIER").user_id();
  const std::string courier_id = service_->sign_in(0, "MOTOBOY").user_id();
  const std::string other_cashier_id = service_->sign_in(1, "CASHIER").user_id();
  struct Case {
    const char* label;
    std::string user_id;
    json body;
    int status;
    std::string message;
  };
  // Switching off one's own account is a 409. A courier, another store's cashier and an unknown id
  // all give the same 404 and message, so the answer does not tell them apart. A missing flag and
  // a flag that is not a boolean get separate 400 messages.
  const std::vector<Case> cases = {
      {"the owner himself",
       owner.user_id(),
       {{"active", false}},
       409,
       "Você não pode desativar a sua própria conta."},
      {"a courier", courier_id, {{"active", false}}, 404, "Conta não encontrada."},
      {"another store's cashier",
       other_cashier_id,
       {{"active", false}},
       404,
       "Conta não encontrada."},
      {"an unknown id",
       "0123456789abcdef0123456789abcdef",
       {{"active", false}},
       404,
       "Conta não encontrada."},
      {"no flag", cashier_id, json::object(), 400, "O campo \"active\" é obrigatório."},
      {"flag as text",
       cashier_id,
       {{"active", "nao"}},
       400,
       "O campo \"active\" deve ser verdadeiro ou falso."},
  };
  for (const Case& c : cases) {
    const json answer =
        owner.expect(c.status, owner.patch("/user/" + c.user_id + "/active", c.body));
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }
  // A cashier may not switch accounts, even her own, and gets 403.
  Session cashier = service_->sign_in(0, "CASHIER");
  EXPECT_EQ(cashier.patch("/user/" + cashier_id + "/active", {{"active", false}}).status, 403);
  // Nothing was switched off.
  EXPECT_EQ(
      service_
          ->login(service_->account(1, "CASHIER").email, service_->account(1, "CASHIER").password)
          .status,
      200);
  EXPECT_EQ(cashier.get("/store/me").status, 200);
}

// The owner resets a cashier's password, which ends her current session. The route refuses short
// passwords, the owner's own account, other stores' cashiers and the cashier herself.
TEST_P(SettingsApiTest, TheOwnerSetsACashiersPasswordAndTheCashierSignsInAgain) {
  Session owner = service_->sign_in(0, "OWNER");
  Session cashier = service_->sign_in(0, "CASHIER");
  const Account& who = service_->account(0, "CASHIER");
  const std::string path = "/user/" + cashier.user_id() + "/password";

  // "curta" has 5 characters, below the minimum of 8.
  EXPECT_EQ(message_of(owner.expect(400, owner.patch(path, {{"password", "curta"}}))),
            "A senha deve ter no mínimo 8 caracteres.");
  owner.expect(204, owner.patch(path, {{"password", "nova-senha-caixa"}}));
  // A successful reset revokes the cashier's refresh token, and her old password stops working.
  EXPECT_EQ(refresh_status(*service_, cashier.refresh_token()), 401);
  EXPECT_EQ(service_->login(who.email, who.password).status, 401);
  EXPECT_EQ(service_->login(who.email, "nova-senha-caixa").status, 200);

  // The owner's own account is refused with 409, and the message points him to the separate
  // change-password screen.
  EXPECT_EQ(message_of(owner.expect(409, owner.patch("/user/" + owner.user_id() + "/password",
                                                     {{"password", "outra-senha-dono"}}))),
            "Aqui só se define a senha de balconistas. Para a sua, use “Alterar senha”.");
  const std::string other_cashier = service_->sign_in(1, "CASHIER").user_id();
  // A cashier of store 1 is not found from store 0's owner.
  EXPECT_EQ(owner.patch("/user/" + other_cashier + "/password", {{"password", "12345678"}}).status,
            404);
  Session renewed = service_->sign_in_as(who.email, "nova-senha-caixa");
  // Signed in with the new password, the cashier still gets 403 when she tries to set her own.
  EXPECT_EQ(renewed.patch(path, {{"password", "escolhida-por-ela"}}).status, 403);
  // The owner's own password is untouched.
  EXPECT_EQ(
      service_->login(service_->account(0, "OWNER").email, service_->account(0, "OWNER").password)
          .status,
      200);
}

}  // namespace
}  // namespace zumbra::settings_testing
