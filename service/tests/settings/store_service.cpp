/*
 * A harness that runs the real service against two seeded demo stores and signs users in over
 * HTTP. StoreService makes a scratch data directory, plus a scratch PostgreSQL schema when that
 * engine is chosen. It runs the service's seed-demo command for store indexes 0 and 1, collects
 * the accounts printed, and then starts the service process with the same flags. Session keeps the
 * tokens and user id from a sign-in answer and sends JSON with the bearer token. SettingsApiTest
 * builds a fresh StoreService for each test on each engine.
 */
#include "settings/store_service.h"

#include <sstream>
#include <stdexcept>

namespace zumbra::settings_testing {

using nlohmann::json;

Session::Session(std::uint16_t port, json sign_in_answer)
    : client_("127.0.0.1", port),
      access_token_(sign_in_answer.at("accessToken").get<std::string>()),
      refresh_token_(sign_in_answer.at("refreshToken").get<std::string>()),
      user_id_(sign_in_answer.at("user").at("id").get<std::string>()) {}

testing::ClientResponse Session::send(const std::string& method, const std::string& path,
                                      const json& body) {
  // A null body becomes an empty request body, so get and del send no payload, while the bearer
  // and JSON content-type headers go on every request.
  return client_.request(
      method, path, body.is_null() ? "" : body.dump(),
      {{"Authorization", "Bearer " + access_token_}, {"Content-Type", "application/json"}});
}

testing::ClientResponse Session::get(const std::string& path) {
  return send("GET", path, nullptr);
}
testing::ClientResponse Session::post(const std::string& path, const json& body) {
  return send("POST", path, body);
}
testing::ClientResponse Session::patch(const std::string& path, const json& body) {
  return send("PATCH", path, body);
}
testing::ClientResponse Session::del(const std::string& path) {
  return send("DELETE", path, nullptr);
}

// The status mismatch is reported but the test goes on. An empty body gives null, and invalid JSON
// gives the parser's discarded value instead of throwing.
json Session::expect(int status, const testing::ClientResponse& response) {
  EXPECT_EQ(response.status, status) << response.body;
  if (response.body.empty()) return nullptr;
  return json::parse(response.body, nullptr, false);
}

StoreService::StoreService(Engine engine, const std::vector<std::string>& extra_flags) {
  std::vector<std::string> flags;
  // The schema must exist before the flags are built, because its URL is passed as --database.
  if (engine == Engine::kPostgres) {
    schema_ = std::make_unique<testing::PgScratchSchema>(*testing::test_pg_url());
    flags = {"--database", schema_->url()};
  }
  flags.insert(flags.end(), {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                             "--password-mem-kib", "8"});
  // Seeding runs with the storage flags only. The extra flags join afterwards, so they reach the
  // running service and not seed-demo.
  seed(0, flags);
  seed(1, flags);
  flags.insert(flags.end(), extra_flags.begin(), extra_flags.end());
  process_ = std::make_unique<testing::ServiceProcess>(flags, dir_.path() / "service.log");
}

void StoreService::seed(int store, const std::vector<std::string>& flags) {
  std::vector<std::string> args{"seed-demo"};
  args.insert(args.end(), flags.begin(), flags.end());
  const auto result = testing::run_service_command(args, dir_.path() / "service.log");
  if (result.exit_code != 0) throw std::runtime_error("seed-demo failed");
  // seed-demo prints one account per line as role, tab, email, tab, password. Accounts are grouped
  // by store index and role in printed order, and reading stops at the first incomplete line.
  std::istringstream lines(result.out);
  std::string role, email, password;
  while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
         std::getline(lines, password)) {
    accounts_[store][role].push_back({email, password});
  }
}

const Account& StoreService::account(int store, const std::string& role, int index) const {
  // Each at() throws std::out_of_range for an unknown store, role or index, instead of inserting
  // an empty entry.
  return accounts_.at(store).at(role).at(index);
}

testing::ClientResponse StoreService::login(const std::string& email, const std::string& password) {
  return client().post_json("/auth/login", {{"email", email}, {"password", password}});
}

Session StoreService::sign_in_as(const std::string& email, const std::string& password) {
  const auto response = login(email, password);
  if (response.status != 200) throw std::runtime_error("sign-in failed: " + response.body);
  // The Session constructor reads accessToken, refreshToken and user.id from the body and throws
  // if any is missing.
  return Session(port(), response.json());
}

Session StoreService::sign_in(int store, const std::string& role, int index) {
  const Account& who = account(store, role, index);
  return sign_in_as(who.email, who.password);
}

void SettingsApiTest::SetUp() {
  // Without a PostgreSQL URL the Postgres instance is skipped, unless pg_required says it must
  // run, and then it fails.
  if (GetParam() == Engine::kPostgres && !testing::test_pg_url()) {
    if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
    GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  }
  service_ = std::make_unique<StoreService>(GetParam(), extra_flags());
}

std::string message_of(const json& answer) {
  // Gives "" for a non-object answer (including the discarded value from expect) or for one
  // without a message.
  return answer.is_object() ? answer.value("message", "") : "";
}

}  // namespace zumbra::settings_testing

namespace zumbra::settings_testing {

// Runs each TEST_P once per engine, with "Sqlite" and "Postgres" as the name suffixes.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsApiTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace zumbra::settings_testing
