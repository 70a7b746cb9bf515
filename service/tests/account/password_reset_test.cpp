// Password reset and password change against the real service, with the
// codes read from a real SMTP server or from the outbox folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "account/account_service.h"
#include "support/smtp_sink.h"

namespace zumbra {
namespace {

using nlohmann::json;
using testing::AccountService;
using testing::ClientResponse;
using testing::DemoAccount;
using testing::Engine;
using testing::HttpClient;
using testing::SmtpSink;

// Sixteen characters, above the eight-character minimum that the refusal cases probe.
constexpr const char* kNewPassword = "nova-senha-forte";

ClientResponse login(HttpClient& client, const std::string& email, const std::string& password) {
  return client.post_json("/auth/login", {{"email", email}, {"password", password}});
}

// Each call is a separate sign-in with its own refresh token; any status other than 200 throws.
std::string refresh_token_of(HttpClient& client, const DemoAccount& account) {
  const ClientResponse answer = login(client, account.email, account.password);
  if (answer.status != 200) throw std::runtime_error("sign-in failed: " + answer.body);
  return answer.json()["refreshToken"].get<std::string>();
}

// Only the status matters: 200 means the sign-in behind the token is still alive and 401 means it
// has ended.
int refresh_status(HttpClient& client, const std::string& token) {
  return client.post_json("/auth/refresh", {{"refreshToken", token}}).status;
}

// Parses the body unconditionally, so it is only called on answers expected to carry a JSON
// message.
std::string message_of(const ClientResponse& answer) {
  return answer.json().value("message", "");
}

class AccountTest : public ::testing::TestWithParam<Engine> {
 protected:
  // A missing engine fails the test when pg_required() is true and skips it otherwise.
  void SetUp() override {
    std::string reason;
    if (testing::engine_missing(GetParam(), reason)) {
      if (testing::pg_required()) FAIL() << reason;
      GTEST_SKIP() << reason;
    }
  }

  // The caller owns the returned service; each call starts a separate one for the fixture's engine
  // with the given flags.
  std::unique_ptr<AccountService> start(const std::vector<std::string>& flags) {
    return std::make_unique<AccountService>(GetParam(), flags);
  }
};

class PasswordResetTest : public AccountTest {
 protected:
  // With a skipped or failed base SetUp, neither the sink nor the service is started.
  void SetUp() override {
    AccountTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The sink comes first because its url is passed to the service as --smtp-url.
    sink_ = std::make_unique<SmtpSink>(maildir_.path() / "mail");
    service_ = start({"--smtp-url", sink_->url()});
  }

  ClientResponse send_code(HttpClient& client, const std::string& email) {
    return client.post_json("/auth/password-reset", {{"email", email}});
  }

  // Declared first, so the folder outlives the sink and the service that write into it.
  testing::TempDir maildir_;
  std::unique_ptr<SmtpSink> sink_;
  std::unique_ptr<AccountService> service_;
};

// A reset by e-mailed code replaces the password and ends every earlier sign-in of the account.
TEST_P(PasswordResetTest, CodeByMailSetsTheNewPasswordAndEndsEverySession) {
  HttpClient client = service_->client();
  const DemoAccount& owner = service_->account("OWNER");
  // Two separate sign-ins of the owner; the reset must end both of them.
  const std::string desk = refresh_token_of(client, owner);
  const std::string laptop = refresh_token_of(client, owner);

  // Surrounding blanks in the e-mail are accepted, and the mail goes to the bare address checked
  // below.
  ASSERT_EQ(send_code(client, "  " + owner.email + " ").status, 204);
  const auto mail = sink_->wait_for(1);
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_NE(mail[0].find("To: <" + owner.email + ">"), std::string::npos);
  const std::string code = testing::code_in_message(mail[0]);
  ASSERT_EQ(code.size(), 7u) << mail[0];

  const json who = {{"email", owner.email}, {"verificationCode", code}};
  // The check only validates the code; the confirm calls below show it is still usable.
  ASSERT_EQ(client.post_json("/auth/password-reset/check", who).status, 204);
  // Checking does not spend the code, and a refused password does not either.
  json short_password = who;
  short_password["newPassword"] = "curta";
  // The short password is refused, yet the same code then confirms, so the refusal did not spend
  // it.
  const ClientResponse refused = client.post_json("/auth/password-reset/confirm", short_password);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(message_of(refused), "A nova senha deve ter no mínimo 8 caracteres.");

  json confirm = who;
  confirm["newPassword"] = kNewPassword;
  ASSERT_EQ(client.post_json("/auth/password-reset/confirm", confirm).status, 204);

  // Only the new password signs in, and neither earlier refresh token renews any more.
  EXPECT_EQ(login(client, owner.email, owner.password).status, 401);
  EXPECT_EQ(login(client, owner.email, kNewPassword).status, 200);
  EXPECT_EQ(refresh_status(client, desk), 401);
  EXPECT_EQ(refresh_status(client, laptop), 401);
  // A spent code is no longer accepted.
  EXPECT_EQ(client.post_json("/auth/password-reset/confirm", confirm).status, 400);
}

// The reset request answers the same whether or not an account exists, and repeats within the wait
// send no mail.
TEST_P(PasswordResetTest, SameAnswerForUnknownAccountsAndNoSecondMailWithinTheWait) {
  HttpClient client = service_->client();
  const DemoAccount& owner = service_->account("OWNER");
  const DemoAccount& cashier = service_->account("CASHIER");

  const ClientResponse unknown = send_code(client, "ninguem@exemplo.com.br");
  const ClientResponse known = send_code(client, owner.email);
  EXPECT_EQ(unknown.status, known.status);
  // Equal status and body mean the answer does not reveal whether the e-mail has an account.
  EXPECT_EQ(unknown.body, known.body);
  // Still 204, but no second mail leaves for the owner, as the total of two messages below shows.
  EXPECT_EQ(send_code(client, owner.email).status, 204);  // within the resend wait
  EXPECT_EQ(send_code(client, cashier.email).status, 204);

  // Messages leave one at a time, in order: the cashier's is the last one.
  const auto mail = sink_->wait_for(2);
  // Exactly two messages: the owner's first and the cashier's second.
  ASSERT_EQ(mail.size(), 2u);
  EXPECT_NE(mail[0].find(owner.email), std::string::npos);
  EXPECT_NE(mail[1].find(cashier.email), std::string::npos);
  // A third message does not arrive within half a second.
  EXPECT_EQ(sink_->wait_for(3, std::chrono::milliseconds(500)).size(), 2u);
}

TEST_P(PasswordResetTest, WrongCodesAreLimitedAndThenEvenTheRightOneIsRefused) {
  HttpClient client = service_->client();
  const DemoAccount& owner = service_->account("OWNER");
  ASSERT_EQ(send_code(client, owner.email).status, 204);
  const std::string code = testing::code_in_message(sink_->wait_for(1).at(0));
  // A well-formed code that surely differs from the real one.
  const std::string wrong = code == "000 000" ? "111 111" : "000 000";

  const json guess = {{"email", owner.email}, {"verificationCode", wrong}};
  // The check endpoint counts wrong codes: four answer 400 with the wrong-code message.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    const ClientResponse answer = client.post_json("/auth/password-reset/check", guess);
    EXPECT_EQ(answer.status, 400) << "attempt " << attempt;
    EXPECT_EQ(message_of(answer),
              "Código incorreto ou expirado. Confira o código ou solicite um novo.");
  }
  // The fifth wrong code locks the code.
  const ClientResponse fifth = client.post_json("/auth/password-reset/check", guess);
  EXPECT_EQ(fifth.status, 429);
  EXPECT_EQ(message_of(fifth), "Muitas tentativas com código incorreto. Solicite um novo código.");
  // After the lock, even the real code is refused with 429.
  const ClientResponse right = client.post_json(
      "/auth/password-reset/check", {{"email", owner.email}, {"verificationCode", code}});
  EXPECT_EQ(right.status, 429);
}

TEST_P(PasswordResetTest, BadInputIsRefusedInPortuguese) {
  HttpClient client = service_->client();
  const std::string owner = service_->account("OWNER").email;
  struct Case {
    const char* label;
    const char* path;
    json body;
    int status;
    std::string message;
  };
  // An unknown account with a well-formed code gets the same message as a wrong code for a known
  // account; a seven-character password is one short of the minimum.
  const std::vector<Case> cases = {
      {"e-mail without at sign",
       "/auth/password-reset",
       {{"email", "semarroba"}},
       400,
       "Informe um e-mail válido."},
      {"letter in the code",
       "/auth/password-reset/check",
       {{"email", owner}, {"verificationCode", "12a 456"}},
       400,
       "Informe o código de 6 dígitos."},
      {"five digits",
       "/auth/password-reset/check",
       {{"email", owner}, {"verificationCode", "12345"}},
       400,
       "Informe o código de 6 dígitos."},
      {"unknown account with a code",
       "/auth/password-reset/check",
       {{"email", "ninguem@exemplo.com.br"}, {"verificationCode", "123 456"}},
       400,
       "Código incorreto ou expirado. Confira o código ou solicite um novo."},
      {"password too short",
       "/auth/password-reset/confirm",
       {{"email", owner}, {"verificationCode", "123 456"}, {"newPassword", "1234567"}},
       400,
       "A nova senha deve ter no mínimo 8 caracteres."},
  };
  for (const Case& c : cases) {
    const ClientResponse answer = client.post_json(c.path, c.body);
    EXPECT_EQ(answer.status, c.status) << c.label;
    EXPECT_EQ(message_of(answer), c.message) << c.label;
  }
  // A check without verificationCode is refused with 400.
  EXPECT_EQ(client.post_json("/auth/password-reset/check", {{"email", owner}}).status, 400);
}

TEST_P(AccountTest, ResetIsAvailableOnlyWhenCodesCanReachTheUser) {
  testing::TempDir maildir;
  // Here the sink writes into the temp folder itself, and the service gets its url only in the
  // relay case.
  SmtpSink sink(maildir.path());
  struct Case {
    const char* label;
    std::vector<std::string> flags;
    bool available;
  };
  // Without a relay or the demo log, no code can reach the user, so reset is unavailable and
  // sending answers 503.
  const std::vector<Case> cases = {
      {"outbox only", {}, false},
      {"outbox with codes in the demo log", {"--mail-demo-log", "on"}, true},
      {"SMTP relay", {"--smtp-url", sink.url()}, true},
  };
  for (const Case& c : cases) {
    auto service = start(c.flags);
    HttpClient client = service->client();
    // The status is read without signing in.
    const ClientResponse status = client.get("/auth/password-reset");
    ASSERT_EQ(status.status, 200) << c.label;
    EXPECT_EQ(status.json()["available"].get<bool>(), c.available) << c.label;
    const ClientResponse send =
        client.post_json("/auth/password-reset", {{"email", service->account("OWNER").email}});
    EXPECT_EQ(send.status, c.available ? 204 : 503) << c.label;
    if (!c.available) {
      EXPECT_EQ(message_of(send), "Recuperação de senha indisponível no momento.");
    }
  }
}

// With only the outbox and the demo log, the mail is written as a .eml file and its code also
// appears in the log.
TEST_P(AccountTest, WithoutARelayTheMessageLandsInTheOutboxAndTheDemoLogShowsTheCode) {
  auto service = start({"--mail-demo-log", "on"});
  HttpClient client = service->client();
  const std::string owner = service->account("OWNER").email;
  ASSERT_EQ(client.post_json("/auth/password-reset", {{"email", owner}}).status, 204);

  const auto outbox = service->data_dir() / "outbox";
  std::string message;
  // Polls up to 200 times, 50 ms apart (about ten seconds); the error_code overload leaves the
  // loop empty instead of throwing while the folder does not exist yet.
  for (int i = 0; i < 200 && message.empty(); ++i) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outbox, error)) {
      if (entry.path().extension() != ".eml") continue;
      // The message file must not be readable by others.
      EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::others_read,
                std::filesystem::perms::none);
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      message = text.str();
    }
    if (message.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(message.empty());
  const std::string code = testing::code_in_message(message);
  ASSERT_EQ(code.size(), 7u);
  // Drops the blank at index 3, for example "123 456" becomes "123456", the form the demo log
  // records.
  const std::string digits = code.substr(0, 3) + code.substr(4);
  EXPECT_NE(service->log_text().find("\"code\":\"" + digits + "\""), std::string::npos);
  // The code typed without its blank works too.
  EXPECT_EQ(
      client
          .post_json("/auth/password-reset/check", {{"email", owner}, {"verificationCode", digits}})
          .status,
      204);
}

// A password change ends the account's other sign-ins but keeps the one whose refresh token it is
// sent with.
TEST_P(AccountTest, PasswordChangeKeepsThisSignInAndEndsTheOthers) {
  auto service = start({});
  HttpClient client = service->client();
  const DemoAccount& cashier = service->account("CASHIER");
  const ClientResponse here = login(client, cashier.email, cashier.password);
  ASSERT_EQ(here.status, 200);
  const std::string access = here.json()["accessToken"].get<std::string>();
  const std::string kept = here.json()["refreshToken"].get<std::string>();
  // A second sign-in of the cashier, which the change must end.
  const std::string other = refresh_token_of(client, cashier);
  const std::map<std::string, std::string> bearer{{"Authorization", "Bearer " + access},
                                                  {"Content-Type", "application/json"}};
  // Headers are passed per call, so one request can leave out Authorization.
  const auto patch = [&](const json& body, const std::map<std::string, std::string>& headers) {
    return client.request("PATCH", "/auth/password", body.dump(), headers);
  };

  struct Refusal {
    const char* label;
    json body;
    int status;
    std::string message;
  };
  // Each refusal sends the kept refresh token as well, and neither changes anything, since the
  // later good change still needs the old password.
  const std::vector<Refusal> refusals = {
      {"wrong current password",
       {{"currentPassword", "nao-e-esta"}, {"newPassword", kNewPassword}, {"refreshToken", kept}},
       400,
       "Senha atual incorreta."},
      {"new password too short",
       {{"currentPassword", cashier.password}, {"newPassword", "curta"}, {"refreshToken", kept}},
       400,
       "A nova senha deve ter no mínimo 8 caracteres."},
  };
  for (const Refusal& r : refusals) {
    const ClientResponse answer = patch(r.body, bearer);
    EXPECT_EQ(answer.status, r.status) << r.label;
    EXPECT_EQ(message_of(answer), r.message) << r.label;
  }
  const json good = {
      {"currentPassword", cashier.password}, {"newPassword", kNewPassword}, {"refreshToken", kept}};
  // Without the bearer token the change answers 401, and the password is not changed, because the
  // next call with the old current password succeeds.
  EXPECT_EQ(patch(good, {{"Content-Type", "application/json"}}).status, 401);
  ASSERT_EQ(patch(good, bearer).status, 204);

  // The refresh token sent with the change still renews, the other sign-in's token does not, and
  // only the new password signs in.
  EXPECT_EQ(refresh_status(client, kept), 200);
  EXPECT_EQ(refresh_status(client, other), 401);
  EXPECT_EQ(login(client, cashier.email, cashier.password).status, 401);
  EXPECT_EQ(login(client, cashier.email, kNewPassword).status, 200);
}

INSTANTIATE_TEST_SUITE_P(Engines, PasswordResetTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) { return testing::engine_label(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, AccountTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) { return testing::engine_label(info.param); });

}  // namespace
}  // namespace zumbra
