// E-mail confirmation of the signed-in user against the real service, the codes read from a real
// SMTP server; and the lock on repeated wrong current passwords when changing one's password.
#include <gtest/gtest.h>

#include <thread>

#include "account/account_service.h"
#include "common/clock.h"
#include "support/smtp_sink.h"

namespace zumbra {
namespace {

using nlohmann::json;
using testing::AccountService;
using testing::ClientResponse;
using testing::Engine;
using testing::HttpClient;
using testing::SmtpSink;

// The refusal text for a code that does not match, shared by the refusal table of the first test.
constexpr const char* kWrongCode =
    "Código incorreto ou expirado. Confira o código ou solicite um novo.";

// An empty body yields "" without calling json(), so 429 or 503 answers with no body can still be
// checked; a JSON body without a "message" key also yields "".
std::string message_of(const ClientResponse& answer) {
  return answer.body.empty() ? "" : answer.json().value("message", "");
}

// One signed-in user of the demo store.
struct Signed {
  // Signs in through /auth/login with the demo credentials of the role and keeps the access token
  // and user id; any status other than 200 throws, so a test using a Signed stops at its
  // constructor.
  Signed(AccountService& service, const std::string& role) : client(service.client()) {
    const auto& who = service.account(role);
    const auto answer =
        client.post_json("/auth/login", {{"email", who.email}, {"password", who.password}});
    if (answer.status != 200) throw std::runtime_error("sign-in failed: " + answer.body);
    access = answer.json().at("accessToken").get<std::string>();
    user_id = answer.json().at("user").at("id").get<std::string>();
  }
  // Every request carries this sign-in's bearer token; the default null body is sent as an empty
  // string rather than the JSON text "null".
  ClientResponse send(const std::string& method, const std::string& path,
                      const json& body = nullptr) {
    return client.request(
        method, path, body.is_null() ? "" : body.dump(),
        {{"Authorization", "Bearer " + access}, {"Content-Type", "application/json"}});
  }
  ClientResponse status() { return send("GET", "/auth/email-verification"); }
  ClientResponse send_code() { return send("POST", "/auth/email-verification"); }
  // The code is passed exactly as given, so blanks, letters and length are all judged by the
  // service.
  ClientResponse confirm(const std::string& code) {
    return send("POST", "/auth/email-verification/confirm", {{"verificationCode", code}});
  }

  // Copied from service.client() at construction and used for every request of this sign-in,
  // including the plain login in the password-lock test.
  HttpClient client;
  std::string access;
  // The id from the login reply, later matched against the store's courier list and the demo log
  // entry.
  std::string user_id;
};

// Parameterised by database engine; tests that need no SMTP sink build their own AccountService on
// this fixture.
class EngineTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    std::string reason;
    // A missing engine fails the test when pg_required() is true and skips it otherwise.
    if (testing::engine_missing(GetParam(), reason)) {
      if (testing::pg_required()) FAIL() << reason;
      GTEST_SKIP() << reason;
    }
  }
};

class EmailVerificationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // After a skip or fatal failure in the base SetUp, no sink or service is started.
    if (IsSkipped() || HasFatalFailure()) return;
    // The sink must exist before the service, because its url is handed to the service through
    // --smtp-url.
    sink_ = std::make_unique<SmtpSink>(maildir_.path() / "mail");
    service_ = std::make_unique<AccountService>(
        GetParam(), std::vector<std::string>{"--smtp-url", sink_->url()});
  }

  // Declared before sink_ and service_, so it is destroyed after both of them.
  testing::TempDir maildir_;
  std::unique_ptr<SmtpSink> sink_;
  std::unique_ptr<AccountService> service_;
};

TEST_P(EmailVerificationTest, ACodeByMailConfirmsTheEmailOnce) {
  Signed courier(*service_, "MOTOBOY");
  const std::string email = service_->account("MOTOBOY").email;
  // A fresh account is unverified, has no pending code, no wait and no daily-limit message.
  EXPECT_EQ(courier.status().json(), json({{"available", true},
                                           {"verified", false},
                                           {"email", email},
                                           {"maskedEmail", "mo***@demo.zumbra.app"},
                                           {"codePending", false},
                                           {"resendInSeconds", 0},
                                           {"dailyLimitMessage", nullptr}}));

  const ClientResponse sent = courier.send_code();
  ASSERT_EQ(sent.status, 200) << sent.body;
  EXPECT_EQ(sent.json(), json({{"maskedEmail", "mo***@demo.zumbra.app"}, {"resendInSeconds", 60}}));
  const auto mail = sink_->wait_for(1);
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_NE(mail[0].find("To: <" + email + ">"), std::string::npos);
  const std::string code = testing::code_in_message(mail[0]);
  // Seven characters: six digits split by a blank, the form the test also uses for its wrong code.
  ASSERT_EQ(code.size(), 7u) << mail[0];

  const json pending = courier.status().json();
  EXPECT_TRUE(pending.at("codePending").get<bool>());
  // The wait starts at 60 seconds; accepting 55 leaves room for the time spent between sending the
  // code and this status read.
  EXPECT_GE(pending.at("resendInSeconds").get<int>(), 55);
  EXPECT_LE(pending.at("resendInSeconds").get<int>(), 60);

  // Within the wait no second code leaves.
  const ClientResponse early = courier.send_code();
  EXPECT_EQ(early.status, 429);
  EXPECT_TRUE(message_of(early).starts_with("Aguarde ")) << early.body;
  EXPECT_TRUE(message_of(early).ends_with(" segundos para pedir um novo código.")) << early.body;
  // retry-after carries the remaining wait in seconds, within the same window as resendInSeconds.
  EXPECT_GE(std::stoi(early.header("retry-after")), 55);
  // Waiting half a second for a second message and still finding only one shows that the refused
  // request sent nothing.
  EXPECT_EQ(sink_->wait_for(2, std::chrono::milliseconds(500)).size(), 1u);

  struct Refusal {
    const char* label;
    std::string code;
    std::string message;
  };
  // Chooses a well-formed code that surely differs from the real one: "000 000", or "111 111" if
  // the real code happens to be "000 000".
  const std::string wrong = code == "000 000" ? "111 111" : "000 000";
  // A well-formed wrong code gets kWrongCode; malformed ones get the format message, since a code
  // must have six digits.
  const std::vector<Refusal> refusals = {
      {"wrong code", wrong, kWrongCode},
      {"letter in the code", "12a 456", "Informe o código de 6 dígitos."},
      {"five digits", "12345", "Informe o código de 6 dígitos."},
  };
  for (const Refusal& r : refusals) {
    const ClientResponse answer = courier.confirm(r.code);
    EXPECT_EQ(answer.status, 400) << r.label;
    EXPECT_EQ(message_of(answer), r.message) << r.label;
  }
  // A body without verificationCode is refused as well.
  EXPECT_EQ(courier.send("POST", "/auth/email-verification/confirm", json::object()).status, 400);

  // One wrong code and two malformed ones stay below the attempt limit, so the real code still
  // confirms.
  const ClientResponse confirmed = courier.confirm(code);
  ASSERT_EQ(confirmed.status, 200) << confirmed.body;
  EXPECT_TRUE(confirmed.json().at("verified").get<bool>());
  EXPECT_FALSE(confirmed.json().at("codePending").get<bool>());
  // Once the e-mail is verified, both sending and confirming answer 409, and the spent code is not
  // accepted again.
  for (const ClientResponse& again : {courier.send_code(), courier.confirm(code)}) {
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(message_of(again), "E-mail já confirmado.");
  }

  // The store sees the courier's confirmation.
  Signed owner(*service_, "OWNER");
  // Only the confirmed courier's user has emailVerifiedAt set as a string; every other courier of
  // the store has null.
  const json couriers = owner.send("GET", "/motoboy/store").json();
  bool seen = false;
  for (const auto& c : couriers) {
    if (c.at("id") == courier.user_id) {
      seen = true;
      EXPECT_TRUE(c.at("user").at("emailVerifiedAt").is_string()) << c;
    } else {
      EXPECT_TRUE(c.at("user").at("emailVerifiedAt").is_null()) << c;
    }
  }
  EXPECT_TRUE(seen);
  // Confirmation belongs to the user who made it: the owner stays unverified.
  EXPECT_FALSE(owner.status().json().at("verified").get<bool>());
}

// Four wrong codes answer 400 and the fifth 429; after that even the real code gets 429, and the
// pending code is gone.
TEST_P(EmailVerificationTest, WrongCodesAreLimitedAndThenEvenTheRightOneIsRefused) {
  Signed owner(*service_, "OWNER");
  ASSERT_EQ(owner.send_code().status, 200);
  const std::string code = testing::code_in_message(sink_->wait_for(1).at(0));
  const std::string wrong = code == "000 000" ? "111 111" : "000 000";
  for (int attempt = 1; attempt <= 4; ++attempt) {
    EXPECT_EQ(owner.confirm(wrong).status, 400) << "attempt " << attempt;
  }
  const ClientResponse fifth = owner.confirm(wrong);
  EXPECT_EQ(fifth.status, 429);
  EXPECT_EQ(message_of(fifth), "Muitas tentativas com código incorreto. Solicite um novo código.");
  EXPECT_EQ(owner.confirm(code).status, 429);
  EXPECT_FALSE(owner.status().json().at("verified").get<bool>());
  EXPECT_FALSE(owner.status().json().at("codePending").get<bool>());
}

// Code rows are written straight into one_time_codes, so the limit is reached without sending any
// mail.
TEST_P(EmailVerificationTest, CodesOfTheLastDayCountTowardsTheDailyLimit) {
  Signed owner(*service_, "OWNER");
  auto db = service_->open_database();
  // Inserts one used code created hours_ago hours back, with id "old" plus the hour count; for
  // example 25 hours gives now minus 90,000,000 ms, expiring 1 ms later.
  const auto sent_at = [&](std::int64_t hours_ago) {
    const std::int64_t at = now_epoch_ms() - hours_ago * 60 * 60 * 1000;
    db->execute(
        "INSERT INTO one_time_codes (id, user_id, purpose, code_hash, created_at, expires_at,"
        " attempts, used_at) VALUES (?, ?, 'email-verification', 'x', ?, ?, 0, ?)",
        {"old" + std::to_string(hours_ago), owner.user_id, at, at + 1, at});
  };
  // Five codes 25 to 29 hours old fall outside the last day, so no limit message appears.
  for (std::int64_t hours : {25, 26, 27, 28, 29}) sent_at(hours);
  EXPECT_TRUE(owner.status().json().at("dailyLimitMessage").is_null());

  // Five more codes 1 to 5 hours old put five within the last day, which reaches the limit.
  for (std::int64_t hours : {1, 2, 3, 4, 5}) sent_at(hours);
  const std::string limit = "Você atingiu o limite de 5 códigos por dia. Tente novamente amanhã.";
  const json status = owner.status().json();
  EXPECT_EQ(status.at("dailyLimitMessage"), limit);
  // The daily limit is reported through dailyLimitMessage only, not as a resend wait.
  EXPECT_EQ(status.at("resendInSeconds"), 0);
  const ClientResponse refused = owner.send_code();
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(message_of(refused), limit);
  // No mail arrives within half a second, so the refusal sent nothing.
  EXPECT_TRUE(sink_->wait_for(1, std::chrono::milliseconds(500)).empty());
}

TEST_P(EngineTest, ConfirmationIsOfferedOnlyWhenCodesCanReachTheUser) {
  struct Case {
    const char* label;
    std::vector<std::string> flags;
    bool available;
  };
  const std::vector<Case> cases = {
      {"outbox only", {}, false},
      {"outbox with codes in the demo log", {"--mail-demo-log", "on"}, true},
  };
  for (const Case& c : cases) {
    // Each case starts its own service with the case's flags and no SMTP relay.
    AccountService service(GetParam(), c.flags);
    Signed owner(service, "OWNER");
    EXPECT_EQ(owner.status().json().at("available"), c.available) << c.label;
    const ClientResponse sent = owner.send_code();
    EXPECT_EQ(sent.status, c.available ? 200 : 503) << c.label;
    if (!c.available) {
      EXPECT_EQ(message_of(sent), "Confirmação de e-mail indisponível no momento.");
      continue;
    }
    // The demo log carries the code; it confirms the e-mail.
    std::string log;
    // Polls the log up to 100 times, 20 ms apart (about two seconds), until the event appears.
    for (int i = 0; i < 100 && log.find("demo_email_verification_code") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      log = service.log_text();
    }
    const auto event = log.find("demo_email_verification_code");
    ASSERT_NE(event, std::string::npos) << log;
    const auto line_start = log.rfind('\n', event) + 1;  // npos + 1 is the first line
    // Cuts the line from its start up to the next newline; with no newline after it, find gives
    // npos and substr keeps the rest of the log.
    const std::string line = log.substr(line_start, log.find('\n', event) - line_start);
    const json logged = json::parse(line);
    // The logged entry names the signed-in user, and its code is accepted by confirm as it stands.
    EXPECT_EQ(logged.at("userId"), owner.user_id);
    const std::string code = logged.at("code").get<std::string>();
    EXPECT_EQ(owner.confirm(code).status, 200);
  }
  // Without a session there is no status to read.
  AccountService service(GetParam(), {});
  // A status request without an Authorization header answers 401.
  EXPECT_EQ(service.client().get("/auth/email-verification").status, 401);
}

// Four wrong current passwords answer 400; the fifth locks password changes for this user, with a
// 429 and a 60-second retry-after.
TEST_P(EngineTest, RepeatedWrongCurrentPasswordsLockThePasswordChange) {
  AccountService service(GetParam(), {});
  Signed cashier(service, "CASHIER");
  const std::string password = service.account("CASHIER").password;
  // Each call tries the same new password, so a success would show up in the later sign-in check.
  const auto change = [&](const std::string& current) {
    return cashier.send("PATCH", "/auth/password",
                        {{"currentPassword", current}, {"newPassword", "nova-senha-forte"}});
  };
  for (int attempt = 1; attempt <= 4; ++attempt) {
    const ClientResponse answer = change("nao-e-esta");
    EXPECT_EQ(answer.status, 400) << "attempt " << attempt;
    EXPECT_EQ(message_of(answer), "Senha atual incorreta.");
  }
  const ClientResponse locked = change("nao-e-esta");
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(message_of(locked),
            "Muitas tentativas com a senha atual incorreta. Tente novamente em alguns minutos.");
  EXPECT_EQ(locked.header("retry-after"), "60");
  // While locked even the right password waits, and the password stays as it was.
  EXPECT_EQ(change(password).status, 429);
  // A plain login with the old password still succeeds during the lock, so the lock blocks only
  // password changes, not sign-in.
  EXPECT_EQ(cashier.client
                .post_json("/auth/login",
                           {{"email", service.account("CASHIER").email}, {"password", password}})
                .status,
            200);
  // The lock is the cashier's: the owner changes his own password as usual.
  Signed owner(service, "OWNER");
  // 204 is the answer to a successful change.
  EXPECT_EQ(owner
                .send("PATCH", "/auth/password",
                      {{"currentPassword", service.account("OWNER").password},
                       {"newPassword", "nova-senha-do-dono"}})
                .status,
            204);
}

// Each test runs once per engine, named through engine_label.
INSTANTIATE_TEST_SUITE_P(Engines, EmailVerificationTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) { return testing::engine_label(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) { return testing::engine_label(info.param); });

}  // namespace
}  // namespace zumbra
