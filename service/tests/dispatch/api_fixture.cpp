/*
 * Sets up the end-to-end tests of the dispatch service, running each one against SQLite and
 * against PostgreSQL. DispatchService prepares a temporary data directory (and a scratch
 * PostgreSQL schema when that engine is chosen). It then runs seed-demo twice to record the demo
 * accounts, and only after that starts the service process. Its sign-in helpers post a seeded
 * account's credentials to /auth/login. Api then sends each request to that process with the
 * returned bearer token.
 */
#include "dispatch/api_fixture.h"

#include <fstream>
#include <sstream>

#include "auth/crypto.h"
#include "records/location_token.h"

namespace zumbra::dispatch_testing {

using nlohmann::json;

std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  // Any value other than kSqlite is labelled "Postgres".
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

Api::Api(std::uint16_t port, std::string token)
    : client_("127.0.0.1", port), token_(std::move(token)) {}

testing::ClientResponse Api::send(const std::string& method, const std::string& path,
                                  const json& body) {
  // A null body is sent as an empty string, so get and del carry no payload; every request carries
  // the bearer token.
  return client_.request(method, path, body.is_null() ? "" : body.dump(),
                         {{"Authorization", "Bearer " + token_}});
}

testing::ClientResponse Api::get(const std::string& path) {
  return send("GET", path, nullptr);
}
testing::ClientResponse Api::post(const std::string& path, const json& body) {
  return send("POST", path, body);
}
testing::ClientResponse Api::patch(const std::string& path, const json& body) {
  return send("PATCH", path, body);
}
testing::ClientResponse Api::put(const std::string& path, const json& body) {
  return send("PUT", path, body);
}
testing::ClientResponse Api::del(const std::string& path) {
  return send("DELETE", path, nullptr);
}
testing::ClientResponse Api::put_raw(const std::string& path, const std::string& bytes,
                                     const std::string& content_type) {
  // Sends the bytes unchanged with the caller's content type, for bodies that are not JSON.
  return client_.request("PUT", path, bytes,
                         {{"Authorization", "Bearer " + token_}, {"Content-Type", content_type}});
}

json Api::expect(int status, const testing::ClientResponse& response) {
  // A wrong status is recorded but does not stop the test; the body is still parsed and returned.
  EXPECT_EQ(response.status, status) << response.body;
  if (response.body.empty()) return nullptr;
  // With exceptions disabled, a body that is not JSON yields a discarded value instead of
  // throwing.
  return json::parse(response.body, nullptr, false);
}

DispatchService::DispatchService(Engine engine, const std::vector<std::string>& serve_flags) {
  if (engine == Engine::kPostgres) {
    schema_ = std::make_unique<testing::PgScratchSchema>(*testing::test_pg_url());
    // Only the PostgreSQL engine gets --database; SQLite relies on the data directory alone.
    flags_ = {"--database", schema_->url()};
  }
  // These flags reach both the seeding runs and the service, so both use the same database and
  // password-hashing settings.
  flags_.insert(flags_.end(), {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                               "--password-mem-kib", "8"});
  // The store number only chooses which slot of accounts_ the output fills; both runs get the same
  // arguments.
  seed(0);
  seed(1);
  std::vector<std::string> serve = flags_;
  serve.insert(serve.end(), serve_flags.begin(), serve_flags.end());
  process_ = std::make_unique<testing::ServiceProcess>(serve, dir_.path() / "service.log");
}

void DispatchService::seed(int store) {
  std::vector<std::string> args{"seed-demo"};
  args.insert(args.end(), flags_.begin(), flags_.end());
  const auto result = testing::run_service_command(args, dir_.path() / "service.log");
  if (result.exit_code != 0) throw std::runtime_error("seed-demo failed");
  std::istringstream lines(result.out);
  std::string role, email, password;
  // Each output line is role, email and password separated by tabs; repeated roles append, so
  // index counts them in output order.
  while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
         std::getline(lines, password)) {
    accounts_[store][role].emplace_back(email, password);
  }
}

Api DispatchService::sign_in(int store, const std::string& role, int index) {
  return Api(process_->port(), access_token(store, role, index));
}

std::string DispatchService::access_token(int store, const std::string& role, int index) {
  return sign_in_reply(store, role, index).at("accessToken").get<std::string>();
}

json DispatchService::sign_in_reply(int store, const std::string& role, int index) {
  // at() throws std::out_of_range for an unknown store, role or index.
  const auto& [email, password] = accounts_.at(store).at(role).at(index);
  testing::HttpClient client("127.0.0.1", process_->port());
  const auto response = client.post_json("/auth/login", {{"email", email}, {"password", password}});
  if (response.status != 200) throw std::runtime_error("sign-in failed: " + response.body);
  return response.json();
}

std::string DispatchService::password_of(int store, const std::string& role, int index) const {
  return accounts_.at(store).at(role).at(index).second;
}

std::string DispatchService::location_token(double latitude, double longitude) const {
  // The first line of jwt.key in the data directory is base64url-decoded and turned into the
  // location-token key.
  std::ifstream in(dir_.path() / "jwt.key");
  std::string line;
  std::getline(in, line);
  const std::string key = records::location_token_key(*auth::base64url_decode(line));
  return records::issue_location_token({latitude, longitude}, key);
}

void DispatchApiTest::SetUp() {
  if (GetParam() == Engine::kPostgres && !testing::test_pg_url()) {
    // FAIL() ends SetUp, so no service is built when PostgreSQL is required but unset.
    if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
    GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  }
  // Each test gets its own service, data directory and seeded accounts.
  service_ = std::make_unique<DispatchService>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, DispatchApiTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

}  // namespace zumbra::dispatch_testing
