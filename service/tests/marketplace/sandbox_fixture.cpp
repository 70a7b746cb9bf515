/*
 * Builds the fixture for the marketplace API tests. MarketplaceService starts one or more service
 * processes on a scratch data directory, using a scratch PostgreSQL schema for that engine. Before
 * any process starts it seeds two demo stores with the seed-demo command and keeps their accounts.
 * It then hands out Callers that carry either a bearer token from /auth/login or the sandbox token
 * header. SandboxPeer wraps a sandbox Caller with one store's order and dispute routes and checks
 * each expected status. The flags and environment are built once in the constructor and shared by
 * seeding and by every process.
 */
#include "marketplace/sandbox_fixture.h"

#include <cmath>
#include <sstream>

#include "common/clock.h"
#include "records/iso_time.h"

namespace zumbra::marketplace_testing {

using nlohmann::json;

std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  // Gives the suffix gtest adds to each parameterised case's name; any value other than kSqlite is
  // labelled Postgres.
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

Caller::Caller(std::uint16_t port, std::map<std::string, std::string> headers)
    : client_("127.0.0.1", port), headers_(std::move(headers)) {}

testing::ClientResponse Caller::send(const std::string& method, const std::string& path,
                                     const json& body) {
  // A null body goes out as an empty string, not as the text "null"; any other value, an empty
  // object included, is serialised with dump().
  return client_.request(method, path, body.is_null() ? "" : body.dump(), headers_);
}

testing::ClientResponse Caller::get(const std::string& path) {
  // GET and DELETE pass nullptr, so they never carry a body.
  return send("GET", path, nullptr);
}
testing::ClientResponse Caller::post(const std::string& path, const json& body) {
  return send("POST", path, body);
}
testing::ClientResponse Caller::put(const std::string& path, const json& body) {
  return send("PUT", path, body);
}
testing::ClientResponse Caller::patch(const std::string& path, const json& body) {
  return send("PATCH", path, body);
}
testing::ClientResponse Caller::del(const std::string& path) {
  return send("DELETE", path, nullptr);
}

json Caller::expect(int status, const testing::ClientResponse& response) {
  // The status check is non-fatal and prints the body when it fails, so the body is still parsed
  // and returned after a mismatch.
  EXPECT_EQ(response.status, status) << response.body;
  if (response.body.empty()) return nullptr;
  // With exceptions disabled, malformed text yields nlohmann's discarded value instead of
  // throwing; an empty body has already returned null above.
  return json::parse(response.body, nullptr, false);
}

std::string Caller::refused(int status, const std::string& code,
                            const testing::ClientResponse& response) {
  // Checks the status first, then requires the exact code and a non-empty message; value()
  // defaults mean a missing field compares as "".
  const json answer = expect(status, response);
  EXPECT_EQ(answer.value("code", ""), code) << response.body;
  const std::string message = answer.value("message", "");
  EXPECT_FALSE(message.empty()) << response.body;
  // The message is returned so tests can compare the exact sentence shown to users.
  return message;
}

SandboxPeer::SandboxPeer(std::uint16_t port, std::string store_id)
    : caller_(port, {{"X-Sandbox-Token", kSandboxToken}}), store_id_(std::move(store_id)) {}

json SandboxPeer::send_order(const json& order) {
  // Creation must answer 201; the state changes below must answer 204, whose empty body makes
  // expect return null.
  return caller_.expect(201, caller_.post(base() + "/orders", order));
}
void SandboxPeer::confirm(const std::string& id) {
  caller_.expect(204, caller_.post(base() + "/orders/" + id + "/confirm"));
}
void SandboxPeer::cancel(const std::string& id) {
  caller_.expect(204, caller_.post(base() + "/orders/" + id + "/cancel"));
}
void SandboxPeer::conclude(const std::string& id) {
  caller_.expect(204, caller_.post(base() + "/orders/" + id + "/conclude"));
}
std::string SandboxPeer::open_dispute(const std::string& id,
                                      const std::optional<std::string>& expires_at) {
  // Without an expiry the body is an empty object, so no expiresAt key is sent.
  const json body = expires_at ? json{{"expiresAt", *expires_at}} : json::object();
  // The new dispute's id is read from the 201 answer; at() throws if the answer has no id.
  return caller_.expect(201, caller_.post(base() + "/orders/" + id + "/disputes", body))
      .at("id")
      .get<std::string>();
}
void SandboxPeer::close_dispute(const std::string& dispute_id) {
  caller_.expect(204, caller_.post(base() + "/disputes/" + dispute_id + "/close"));
}

MarketplaceService::MarketplaceService(Engine engine, Options options) {
  if (engine == Engine::kPostgres) {
    // test_pg_url() is dereferenced unchecked, so the engine must already have passed
    // skip_without_postgres, as SetUp ensures.
    schema_ = std::make_unique<testing::PgScratchSchema>(*testing::test_pg_url());
    // Only PostgreSQL gets a --database flag; SQLite runs are given none.
    flags_ = {"--database", schema_->url()};
  }
  // The smallest password ops and memory limits keep seeding and every sign-in cheap.
  flags_.insert(flags_.end(), {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                               "--password-mem-kib", "8"});
  // Through the environment, as an operator keeps the token out of the process list.
  env_.set["ZUMBRA_SANDBOX_MARKETPLACE"] = options.sandbox ? "on" : "off";
  env_.set["ZUMBRA_SANDBOX_TOKEN"] = kSandboxToken;
  // The command gets no store number. The index only chooses where the printed accounts are filed,
  // so the first run's accounts become store 0 and the second run's store 1.
  seed(0);
  seed(1);
  // Extra flags are appended after seeding, so they reach the served processes but never
  // seed-demo.
  flags_.insert(flags_.end(), options.extra_flags.begin(), options.extra_flags.end());
  // Every instance gets the same flags and environment, and so the same database, but its own log
  // file.
  for (int i = 0; i < options.instances; ++i) {
    processes_.push_back(std::make_unique<testing::ServiceProcess>(
        flags_, dir_.path() / ("service-" + std::to_string(i) + ".log"), env_));
  }
}

void MarketplaceService::seed(int store) {
  std::vector<std::string> args{"seed-demo"};
  args.insert(args.end(), flags_.begin(), flags_.end());
  const auto result = testing::run_service_command(args, dir_.path() / "seed.log", env_);
  // A failed seed throws out of the constructor, so no process is started.
  if (result.exit_code != 0) throw std::runtime_error("seed-demo failed");
  std::istringstream lines(result.out);
  std::string role, email, password;
  // Each output line must be role, tab, email, tab, password; reading stops at the first line
  // missing a field.
  while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
         std::getline(lines, password)) {
    // Accounts of one role pile up in output order, and sign_in always takes the first.
    accounts_[store][role].emplace_back(email, password);
  }
}

Caller MarketplaceService::sign_in(int store, const std::string& role, int instance) {
  // at() throws std::out_of_range for an unknown store, role or instance.
  const auto& [email, password] = accounts_.at(store).at(role).at(0);
  const std::uint16_t port = processes_.at(instance)->port();
  testing::HttpClient client("127.0.0.1", port);
  const auto response = client.post_json("/auth/login", {{"email", email}, {"password", password}});
  if (response.status != 200) throw std::runtime_error("sign-in failed: " + response.body);
  // The Caller is bound to the same instance's port that issued the token.
  return Caller(
      port, {{"Authorization", "Bearer " + response.json().at("accessToken").get<std::string>()}});
}

Caller MarketplaceService::sandbox_caller(const std::string& token, int instance) const {
  // Any token may be given, which lets tests present wrong ones; no sign-in happens.
  return Caller(port(instance), {{"X-Sandbox-Token", token}});
}

std::uint16_t MarketplaceService::port(int instance) const {
  return processes_.at(instance)->port();
}

const std::string& MarketplaceService::store_id(int store) {
  // The id is fetched once, through the store owner's /store/me, and cached. The returned
  // reference stays valid because inserting into a std::map does not move existing entries.
  if (!store_ids_.contains(store)) {
    Caller owner = sign_in(store, "OWNER");
    store_ids_[store] = owner.expect(200, owner.get("/store/me")).at("id").get<std::string>();
  }
  return store_ids_.at(store);
}

SandboxPeer MarketplaceService::sandbox(int store, int instance) {
  // Resolving the store id may sign in as the owner on instance 0 the first time.
  return SandboxPeer(port(instance), store_id(store));
}

bool skip_without_postgres(Engine engine) {
  // True only for PostgreSQL without a test URL; SQLite is never skipped.
  return engine == Engine::kPostgres && !testing::test_pg_url();
}

void MarketplaceApiTest::SetUp() {
  if (skip_without_postgres(GetParam())) {
    // FAIL() returns from SetUp, so the skip below is reached only when PostgreSQL is not
    // required; either way service_ stays null and the test body does not run.
    if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
    GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  }
  // Default Options: sandbox on, one instance, no extra flags.
  service_ = std::make_unique<MarketplaceService>(GetParam(), MarketplaceService::Options{});
}

// Every TEST_P of this suite runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, MarketplaceApiTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

std::string iso_in(double seconds) {
  // llround rounds to the nearest millisecond: iso_in(-1.5) is 1500 ms ago, and iso_in(0.0004)
  // rounds to now.
  return records::iso_utc(now_epoch_ms() + std::llround(seconds * 1000));
}

}  // namespace zumbra::marketplace_testing
