// Reports from the UI against the real service: stored with their limits,
// throttled per client, never written whole to the log.
#include <gtest/gtest.h>

#include "account/account_service.h"

namespace zumbra {
namespace {

using nlohmann::json;
using testing::AccountService;
using testing::ClientResponse;
using testing::Engine;
using testing::HttpClient;

// Each case runs once per engine. SetUp starts a fresh service with a limit of 3 reports per
// minute, so the fourth automatic report in a case is refused.
class ClientReportTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    std::string reason;
    if (testing::engine_missing(GetParam(), reason)) {
      // When pg_required() holds, a missing server fails the case instead of skipping it.
      if (testing::pg_required()) FAIL() << reason;
      GTEST_SKIP() << reason;
    }
    service_ = std::make_unique<AccountService>(
        GetParam(), std::vector<std::string>{"--report-limit-per-minute", "3"});
  }

  // Signs in as the seeded owner and returns the access token from the login answer.
  std::string access_token(HttpClient& client) {
    const auto& owner = service_->account("OWNER");
    const ClientResponse answer =
        client.post_json("/auth/login", {{"email", owner.email}, {"password", owner.password}});
    return answer.json()["accessToken"].get<std::string>();
  }

  // Reads the stored bodies straight from the database over a separate connection, oldest first,
  // so assertions see what was written rather than what an API returns.
  std::vector<json> stored(const std::string& kind) {
    auto db = service_->open_database();
    std::vector<json> out;
    for (const auto& row :
         db->query("SELECT body FROM client_reports WHERE kind = ? ORDER BY created_at", {kind})) {
      out.push_back(json::parse(row.text(0)));
    }
    return out;
  }

  std::unique_ptr<AccountService> service_;
};

TEST_P(ClientReportTest, AutomaticReportsAreCutToTheirLimitsAndThrottledPerClient) {
  HttpClient client = service_->client();
  // The unique prefix lets the test search the log for the message, and the 600 x's push it past
  // the 500-character message limit.
  const std::string secret_text = "falha-unica-" + std::string(600, 'x');
  const json report = {{"message", secret_text}, {"stack", std::string(5000, 's')},
                       {"screen", "/dashboard"}, {"appVersion", "0.2.45"},
                       {"runtimeVersion", ""},   {"platform", "web"},
                       {"extra", "ignored"}};
  // The first three reports are accepted with 204. The fourth is refused with 429 and a
  // retry-after of 60 seconds.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(client.post_json("/client-error", report).status, 204);
  const ClientResponse fourth = client.post_json("/client-error", report);
  EXPECT_EQ(fourth.status, 429);
  EXPECT_EQ(fourth.header("retry-after"), "60");

  const auto rows = stored("client-error");
  ASSERT_EQ(rows.size(), 3u);
  // The message is cut to its first 500 characters and the stack to 4000, and unknown keys such as
  // extra are dropped.
  EXPECT_EQ(rows[0]["message"].get<std::string>(), secret_text.substr(0, 500));
  EXPECT_EQ(rows[0]["stack"].get<std::string>().size(), 4000u);
  EXPECT_EQ(rows[0]["screen"], "/dashboard");
  EXPECT_FALSE(rows[0].contains("extra"));
  // No part of the message text may appear in the service log.
  EXPECT_EQ(service_->log_text().find("falha-unica-"), std::string::npos);
}

TEST_P(ClientReportTest, UserReportsNeedASignInAndKeepTheLastStepsAndFailures) {
  HttpClient client = service_->client();
  const std::string token = access_token(client);
  const std::map<std::string, std::string> bearer{{"Authorization", "Bearer " + token}};
  json steps = json::array();
  // 35 steps and 12 errors go over the stored limits. Only the last 20 steps (16 to 35) and the
  // last 10 errors (statuses 503 to 512) are kept, which the assertions check through the first
  // entry of each.
  for (int i = 1; i <= 35; ++i) {
    steps.push_back({{"at", "2026-12-15T13:00:00.000Z"}, {"name", "passo " + std::to_string(i)}});
  }
  json errors = json::array();
  for (int i = 1; i <= 12; ++i) {
    errors.push_back({{"at", "2026-12-15T13:00:00.000Z"},
                      {"method", "GET"},
                      {"path", "/order/:id"},
                      {"status", 500 + i}});
  }
  const json report = {{"kind", "problem"},  {"message", "  a tela travou  "},
                       {"app", "painel"},    {"version", "0.2.45"},
                       {"screen", "Painel"}, {"online", true},
                       {"pendingQueue", 0},  {"steps", steps},
                       {"errors", errors}};

  // Without a bearer token the report is refused with 401 and nothing is stored, which is why
  // exactly one row exists afterwards.
  EXPECT_EQ(client.post_json("/error-report", report).status, 401);
  ASSERT_EQ(client.post_json("/error-report", report, bearer).status, 204);
  const auto rows = stored("problem");
  ASSERT_EQ(rows.size(), 1u);
  // The message is stored with its surrounding spaces trimmed.
  EXPECT_EQ(rows[0]["message"], "a tela travou");
  ASSERT_EQ(rows[0]["steps"].size(), 20u);
  EXPECT_EQ(rows[0]["steps"][0]["name"], "passo 16");
  ASSERT_EQ(rows[0]["errors"].size(), 10u);
  EXPECT_EQ(rows[0]["errors"][0]["status"], 503);
  EXPECT_EQ(service_->log_text().find("a tela travou"), std::string::npos);

  struct Refusal {
    const char* label;
    json body;
    std::string message;
  };
  // A blank suggestion and an unknown kind are each refused with 400 and the Portuguese message
  // the user sees.
  const std::vector<Refusal> refusals = {
      {"blank suggestion",
       {{"kind", "suggestion"}, {"message", "   "}},
       "Escreva a sugestão antes de enviar."},
      {"unknown kind", {{"kind", "elogio"}, {"message", "ótimo"}}, "Escolha o tipo do relato."},
  };
  for (const Refusal& r : refusals) {
    const ClientResponse answer = client.post_json("/error-report", r.body, bearer);
    EXPECT_EQ(answer.status, 400) << r.label;
    EXPECT_EQ(answer.json().value("message", ""), r.message) << r.label;
  }
}

// The engine label becomes the test name suffix, as in Engines/ClientReportTest.Name/Sqlite.
INSTANTIATE_TEST_SUITE_P(Engines, ClientReportTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) { return testing::engine_label(info.param); });

}  // namespace
}  // namespace zumbra
