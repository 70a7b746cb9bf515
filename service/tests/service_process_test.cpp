// Drives the real `zumbra-service serve` binary over loopback HTTP.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "auth/crypto.h"
#include "auth/jwt.h"
#include "support/http_client.h"
#include "support/pg_schema.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra {
namespace {

using nlohmann::json;
using testing::ClientResponse;
using testing::HttpClient;
using testing::ServiceProcess;

// Selects the storage the service runs on: a file in its data directory, or a scratch PostgreSQL
// schema.
enum class Engine { kSqlite, kPostgres };

// Names each engine's test instances. PrintTo below gives gtest a readable value when it prints
// the parameter.
std::string engine_label(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
}

void PrintTo(Engine engine, std::ostream* out) {
  *out << (engine == Engine::kSqlite ? "SQLite" : "PostgreSQL");
}

// One sign-in read from seed-demo's output.
struct Account {
  std::string email;
  std::string password;
};

// Passed to the service as --max-body-bytes. The body-size tests build their bodies around this
// value.
constexpr int kMaxBodyBytes = 4096;

// A data directory with two demo stores, and the service running on it.
class RunningService {
 public:
  // For PostgreSQL a scratch schema is made and passed as --database. common_flags_ is shared by
  // seed-demo and serve, so both use the same storage and the same --password-ops-limit and
  // --password-mem-kib values. The two stores are seeded before the service starts, and only serve
  // gets the body limit and the test's extra flags.
  RunningService(Engine engine, std::vector<std::string> extra_flags) {
    if (engine == Engine::kPostgres) {
      schema_ = std::make_unique<testing::PgScratchSchema>(*testing::test_pg_url());
      common_flags_ = {"--database", schema_->url()};
    }
    common_flags_.insert(common_flags_.end(),
                         {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                          "--password-mem-kib", "8"});
    for (int store = 0; store < 2; ++store) seed(store);
    std::vector<std::string> flags = common_flags_;
    flags.insert(flags.end(), {"--max-body-bytes", std::to_string(kMaxBodyBytes)});
    flags.insert(flags.end(), extra_flags.begin(), extra_flags.end());
    serve_flags_ = flags;
    start();
  }

  // Builds a new process from the same flags and log file, which is how a test restarts the
  // service after stop.
  void start() { process_ = std::make_unique<ServiceProcess>(serve_flags_, log_file()); }
  // Returns terminate's result; the tests expect 0.
  int stop() { return process_->terminate(); }
  ServiceProcess& process() { return *process_; }

  // Each call makes a new client on loopback at the running process's port, so separate clients
  // use separate connections.
  HttpClient client() const { return HttpClient("127.0.0.1", process_->port()); }
  // Indexes by store, then role, then position within that role. at() throws std::out_of_range for
  // an account seed-demo did not print.
  const Account& account(int store, const std::string& role, int index = 0) const {
    return accounts_.at(store).at(role).at(index);
  }
  std::filesystem::path log_file() const { return dir_.path() / "service.log"; }
  std::string log_text() const {
    std::ifstream in(log_file());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads the first line of jwt.key in the data directory and base64url-decodes it into the key
  // the service signs access tokens with.
  std::string signing_key() const {
    std::ifstream in(dir_.path() / "jwt.key");
    std::string line;
    std::getline(in, line);
    return *auth::base64url_decode(line);
  }

 private:
  // Runs seed-demo as its own command with the common flags, and fails the setup if it exits
  // non-zero. Each output line is role, e-mail and password separated by tabs, appended per role
  // in output order; that order is what account()'s index counts.
  void seed(int store) {
    const auto result = testing::run_service_command(
        [&] {
          std::vector<std::string> args{"seed-demo"};
          args.insert(args.end(), common_flags_.begin(), common_flags_.end());
          return args;
        }(),
        log_file());
    if (result.exit_code != 0) throw std::runtime_error("seed-demo failed");
    std::istringstream lines(result.out);
    std::string role, email, password;
    while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
           std::getline(lines, password)) {
      accounts_[store][role].push_back({email, password});
    }
  }

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::vector<std::string> common_flags_;
  std::vector<std::string> serve_flags_;
  std::map<int, std::map<std::string, std::vector<Account>>> accounts_;
  std::unique_ptr<ServiceProcess> process_;
};

class ServiceProcessTest : public ::testing::TestWithParam<Engine> {
 protected:
  // Without a PostgreSQL URL the PostgreSQL instance is skipped, or failed when PostgreSQL is
  // required.
  void SetUp() override {
    if (GetParam() == Engine::kPostgres && !testing::test_pg_url()) {
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    // The address limit stays high here so account locks are seen alone.
    service_ = std::make_unique<RunningService>(
        GetParam(), std::vector<std::string>{"--login-account-max-failures", "3",
                                             "--login-account-lock-seconds", "30",
                                             "--login-address-max-failures", "1000"});
  }

  // Posts the e-mail and password as given, so tests can send malformed or padded values.
  ClientResponse login(HttpClient& client, const std::string& email, const std::string& password) {
    return client.post_json("/auth/login", {{"email", email}, {"password", password}});
  }
  ClientResponse login(HttpClient& client, const Account& account) {
    return login(client, account.email, account.password);
  }

  std::unique_ptr<RunningService> service_;
};

// Signs in with spaces around the e-mail, then checks the answer and the access token.
TEST_P(ServiceProcessTest, SignInAnswersTokensStoreRoleAndUser) {
  HttpClient client = service_->client();
  const Account& owner = service_->account(0, "OWNER");
  // E-mails match whatever their case or surrounding spaces.
  const ClientResponse response = login(client, "  " + owner.email + " ", owner.password);
  ASSERT_EQ(response.status, 200) << response.body;
  const json body = response.json();
  EXPECT_EQ(body.at("role"), "OWNER");
  EXPECT_EQ(body.at("user").at("email"), owner.email);
  EXPECT_EQ(body.at("user").at("name"), "Dono Demo");
  // The refresh token is checked by its length only, 43 characters.
  EXPECT_EQ(body.at("refreshToken").get<std::string>().size(), 43u);

  // The access token is verified with the key read from the data directory at the current time.
  // Its claims must name the same user and store, and it must last 15 × 60 = 900 seconds.
  const auto check = auth::verify_access_token(body.at("accessToken").get<std::string>(),
                                               service_->signing_key(), std::time(nullptr));
  const auto* claims = std::get_if<auth::AccessClaims>(&check);
  ASSERT_NE(claims, nullptr);
  EXPECT_EQ(claims->user_id, body.at("user").at("id"));
  EXPECT_EQ(claims->store_id, body.at("storeId"));
  EXPECT_EQ(claims->expires_at - claims->issued_at, 15 * 60);

  // Couriers may sign in here; the panel is what turns them away.
  const ClientResponse courier = login(client, service_->account(0, "MOTOBOY"));
  ASSERT_EQ(courier.status, 200);
  EXPECT_EQ(courier.json().at("role"), "MOTOBOY");
}

// A wrong password, an unknown e-mail and an empty password each get the same 401 body, so the
// answer does not show which part was wrong.
TEST_P(ServiceProcessTest, WrongPasswordAndUnknownEmailGetTheSameRefusal) {
  HttpClient client = service_->client();
  const Account& cashier = service_->account(0, "CASHIER");
  for (const auto& [email, password] : std::vector<std::pair<std::string, std::string>>{
           {cashier.email, "not-the-password"},
           {"ninguem@demo.zumbra.app", cashier.password},
           {cashier.email, ""}}) {
    const ClientResponse response = login(client, email, password);
    EXPECT_EQ(response.status, 401) << email;
    EXPECT_EQ(response.json(),
              json({{"message", "E-mail ou senha incorretos."}, {"code", "INVALID_CREDENTIALS"}}));
  }
}

// With the account limit at 3 failures, the third wrong password is answered with 429. Both retry
// headers carry the 30 seconds set in SetUp.
TEST_P(ServiceProcessTest, RepeatedFailuresLockTheAccountWithBothRetryHeaders) {
  HttpClient client = service_->client();
  const Account& courier = service_->account(0, "MOTOBOY", 2);
  EXPECT_EQ(login(client, courier.email, "wrong-1").status, 401);
  EXPECT_EQ(login(client, courier.email, "wrong-2").status, 401);
  const ClientResponse locked = login(client, courier.email, "wrong-3");
  ASSERT_EQ(locked.status, 429);
  EXPECT_EQ(locked.json().at("code"), "TOO_MANY_ATTEMPTS");
  EXPECT_EQ(locked.json().at("message"),
            "Muitas tentativas de entrada. Tente novamente em alguns minutos.");
  EXPECT_EQ(locked.header("retry-after-loginaccount"), "30");
  EXPECT_EQ(locked.header("retry-after"), "30");

  // While locked even the right password is refused, without being checked.
  const ClientResponse still = login(client, courier);
  EXPECT_EQ(still.status, 429);
  // On the next attempt the remaining lock time is somewhere between 1 and 30 seconds.
  const int remaining = std::stoi(still.header("retry-after-loginaccount"));
  EXPECT_GT(remaining, 0);
  EXPECT_LE(remaining, 30);

  // The lock is the account's: another account from the same address signs in.
  EXPECT_EQ(login(client, service_->account(0, "MOTOBOY", 1)).status, 200);
}

// PostgreSQL cuts text at a NUL: "e-mail NUL anything" must not be a second, unlocked account.
TEST_P(ServiceProcessTest, ALockedAccountStaysLockedWhateverFollowsANulInTheEmail) {
  // The account is locked first, so a suffix could only get through if the service read it as a
  // different account. NUL, NUL followed by x, 0x01, and newline followed by x are all refused
  // with 400 INVALID_CHARACTERS.
  HttpClient client = service_->client();
  const Account& owner = service_->account(0, "OWNER");
  for (int attempt = 0; attempt < 3; ++attempt) login(client, owner.email, "wrong");
  ASSERT_EQ(login(client, owner).status, 429);
  for (const std::string& suffix : {std::string(1, '\0'), std::string(1, '\0') + "x",
                                    std::string("\x01"), std::string("\n") + "x"}) {
    const ClientResponse disguised = login(client, owner.email + suffix, owner.password);
    EXPECT_EQ(disguised.status, 400) << json(suffix).dump() << " " << disguised.body;
    EXPECT_EQ(disguised.json().at("code"), "INVALID_CHARACTERS");
  }
  // A password is kept as typed; only a NUL is refused there.
  EXPECT_EQ(login(client, owner.email, owner.password + std::string(1, '\0')).status, 400);
}

// The refresh answer holds exactly one field, the new access token, which then works on /store/me.
TEST_P(ServiceProcessTest, RefreshIssuesAWorkingAccessTokenAndRefusesBadOnes) {
  HttpClient client = service_->client();
  const json session = login(client, service_->account(0, "OWNER")).json();
  const ClientResponse renewed =
      client.post_json("/auth/refresh", {{"refreshToken", session.at("refreshToken")}});
  ASSERT_EQ(renewed.status, 200) << renewed.body;
  EXPECT_EQ(renewed.json().size(), 1u);
  const std::string access = renewed.json().at("accessToken");
  EXPECT_EQ(client.get("/store/me", access).status, 200);

  // An unknown token, an empty one, and the session's access token used as a refresh token are
  // each refused with the expired-session message.
  for (const std::string& bad : {std::string("unknown-token"), std::string(""),
                                 session.at("accessToken").get<std::string>()}) {
    const ClientResponse refused = client.post_json("/auth/refresh", {{"refreshToken", bad}});
    EXPECT_EQ(refused.status, 401) << bad;
    EXPECT_EQ(refused.json().at("message"), "Sessão expirada. Entre novamente.");
  }
}

// Logout answers 204 with an empty body and revokes the refresh token. Logging out the same token
// again, or one never issued, still gives 204.
TEST_P(ServiceProcessTest, LogoutRevokesTheRefreshTokenAndLogsNoSecret) {
  HttpClient client = service_->client();
  const Account& owner = service_->account(0, "OWNER");
  const json session = login(client, owner).json();
  const std::string refresh = session.at("refreshToken");

  const ClientResponse logout = client.post_json("/auth/logout", {{"refreshToken", refresh}});
  EXPECT_EQ(logout.status, 204);
  EXPECT_TRUE(logout.body.empty());
  EXPECT_EQ(client.post_json("/auth/refresh", {{"refreshToken", refresh}}).status, 401);
  // Revoking twice, or revoking what never existed, is not an error.
  EXPECT_EQ(client.post_json("/auth/logout", {{"refreshToken", refresh}}).status, 204);
  EXPECT_EQ(client.post_json("/auth/logout", {{"refreshToken", "never-issued"}}).status, 204);

  // The log records the request path but never the password, the refresh token or the access
  // token.
  const std::string log = service_->log_text();
  EXPECT_NE(log.find("\"path\":\"/auth/logout\""), std::string::npos);
  EXPECT_EQ(log.find(owner.password), std::string::npos);
  EXPECT_EQ(log.find(refresh), std::string::npos);
  EXPECT_EQ(log.find(session.at("accessToken").get<std::string>()), std::string::npos);
}

// Each owner's token reads only its own store; the two sessions are from different seeded stores.
TEST_P(ServiceProcessTest, StoreAndUsersAreScopedToTheCallersStore) {
  HttpClient client = service_->client();
  const json first = login(client, service_->account(0, "OWNER")).json();
  const json second = login(client, service_->account(1, "CASHIER")).json();

  const ClientResponse store = client.get("/store/me", first.at("accessToken"));
  ASSERT_EQ(store.status, 200);
  const json expected_ranges = json::parse(
      R"([{"maxKm":3.0,"price":6.0},{"maxKm":5.0,"price":8.0},{"maxKm":8.0,"price":12.0}])");
  EXPECT_EQ(store.json().at("id"), first.at("storeId"));
  EXPECT_EQ(store.json().at("name"), "Zumbra Demo Taubaté");
  EXPECT_EQ(store.json().at("deliveryRanges"), expected_ranges);
  EXPECT_EQ(store.json().at("defaultDailyRate"), 50.0);
  EXPECT_EQ(store.json().at("timeZone"), "America/Sao_Paulo");
  EXPECT_TRUE(store.json().at("latitude").is_number());
  EXPECT_EQ(client.get("/store/me", second.at("accessToken")).json().at("id"),
            second.at("storeId"));
  EXPECT_NE(first.at("storeId"), second.at("storeId"));

  // Both stores list two console accounts, each with five fields. A courier's token is refused
  // from that list with 403.
  for (const json* session : {&first, &second}) {
    const ClientResponse users = client.get("/user/store", session->at("accessToken"));
    ASSERT_EQ(users.status, 200);
    ASSERT_EQ(users.json().size(), 2u);  // the console's accounts; couriers are listed apart
    for (const json& user : users.json()) {
      EXPECT_EQ(user.size(), 5u);  // id, name, email, role, active; never the password hash
      EXPECT_EQ(login(client, user.at("email"), "x").status, 401);  // each is a real account
    }
  }
  const json courier = login(client, service_->account(0, "MOTOBOY")).json();
  EXPECT_EQ(client.get("/user/store", courier.at("accessToken")).status, 403);
}

// All forged tokens are signed with the service's key, except the other-key case. The good token
// at the end shows that a correctly forged token is accepted, so each 401 comes from the one field
// that was changed.
TEST_P(ServiceProcessTest, BearerTokensMustBeValidCurrentAndMatchTheirUser) {
  HttpClient client = service_->client();
  const json first = login(client, service_->account(0, "OWNER")).json();
  const json second = login(client, service_->account(1, "OWNER")).json();
  const std::string key = service_->signing_key();
  const std::int64_t now = std::time(nullptr);
  // Forged tokens name the first owner's real sign-in, so only what is forged differs.
  const std::string first_token = first.at("accessToken");
  // Takes the payload segment between the first and second dots and decodes it to read the sign-in
  // id, sid.
  const auto payload_start = first_token.find('.') + 1;
  const std::string first_sign_in =
      json::parse(*auth::base64url_decode(first_token.substr(
                      payload_start, first_token.find('.', payload_start) - payload_start)))
          .at("sid");
  // issued_at is set 10 seconds in the past. For the expired case, exp is one second before now.
  const auto forge = [&](const std::string& user, const std::string& store, std::int64_t exp,
                         const std::string& with_key) {
    return auth::encode_access_token(
        {user, store, auth::Role::kOwner, now - 10, exp, first_sign_in}, with_key);
  };
  const std::string first_user = first.at("user").at("id");
  const std::string first_store = first.at("storeId");

  const std::vector<std::pair<std::string, std::map<std::string, std::string>>> cases = {
      {"no header", {}},
      {"not bearer", {{"Authorization", "Basic Zm9vOmJhcg=="}}},
      {"garbage", {{"Authorization", "Bearer abc.def.ghi"}}},
      {"expired", {{"Authorization", "Bearer " + forge(first_user, first_store, now - 1, key)}}},
      {"other key",
       {{"Authorization", "Bearer " + forge(first_user, first_store, now + 60, key + "x")}}},
      {"user moved to another store",
       {{"Authorization", "Bearer " + forge(first_user, second.at("storeId"), now + 60, key)}}},
  };
  for (const auto& [name, headers] : cases) {
    const ClientResponse response = client.request("GET", "/store/me", "", headers);
    EXPECT_EQ(response.status, 401) << name;
    EXPECT_EQ(response.json().at("code"), "UNAUTHENTICATED") << name;
  }
  const std::string good = forge(first_user, first_store, now + 60, key);
  EXPECT_EQ(client.get("/store/me", good).status, 200);
}

// Each body gets 400 with its own code: an unterminated object, an array, an array-valued field, a
// misnamed field, an empty body, a numeric e-mail, a missing password, and a form-encoded body.
TEST_P(ServiceProcessTest, MalformedOrMistypedBodiesAre400AndChangeNothing) {
  HttpClient client = service_->client();
  const json session = login(client, service_->account(0, "OWNER")).json();
  const std::string refresh = session.at("refreshToken");

  struct Case {
    std::string path;
    std::string body;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"/auth/logout", "{\"refreshToken\": \"" + refresh + "\"", "INVALID_JSON"},
      {"/auth/logout", "[\"" + refresh + "\"]", "INVALID_JSON"},
      {"/auth/logout", "{\"refreshToken\": [\"" + refresh + "\"]}", "INVALID_FIELD"},
      {"/auth/logout", "{\"token\": \"" + refresh + "\"}", "MISSING_FIELD"},
      {"/auth/logout", "", "INVALID_JSON"},
      {"/auth/login", "{\"email\": 1, \"password\": \"x\"}", "INVALID_FIELD"},
      {"/auth/login", "{\"email\": \"a@b.c\"}", "MISSING_FIELD"},
      {"/auth/refresh", "refreshToken=" + refresh, "INVALID_JSON"},
  };
  for (const Case& c : cases) {
    const ClientResponse response =
        client.request("POST", c.path, c.body, {{"Content-Type", "application/json"}});
    EXPECT_EQ(response.status, 400) << c.body;
    EXPECT_EQ(response.json().at("code"), c.code) << c.body;
  }
  // None of the refused logouts revoked the session.
  EXPECT_EQ(client.post_json("/auth/refresh", {{"refreshToken", refresh}}).status, 200);
}

// The padding makes the body more than four times the limit. It is sent from its own client,
// because the refusal closes that connection and the main client's must stay open.
TEST_P(ServiceProcessTest, OversizedBodiesAre400AndChangeNothing) {
  HttpClient client = service_->client();
  const std::string refresh =
      login(client, service_->account(0, "OWNER")).json().at("refreshToken");

  HttpClient big_sender = service_->client();
  const json oversized = {{"refreshToken", refresh},
                          {"padding", std::string(kMaxBodyBytes * 4, 'x')}};
  const ClientResponse refused = big_sender.post_json("/auth/logout", oversized);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.json().at("code"), "BODY_TOO_LARGE");
  EXPECT_FALSE(big_sender.connection_open());

  // The refused logout did not revoke the token.
  EXPECT_EQ(client.post_json("/auth/refresh", {{"refreshToken", refresh}}).status, 200);
  // Right at the limit is still fine; one byte more is not.
  const auto body_of_size = [](std::size_t size) {
    const std::string frame = "{\"refreshToken\":\"x\",\"p\":\"\"}";
    return frame.substr(0, frame.size() - 2) + std::string(size - frame.size(), 'y') + "\"}";
  };
  ASSERT_EQ(body_of_size(kMaxBodyBytes).size(), static_cast<std::size_t>(kMaxBodyBytes));
  EXPECT_EQ(client.request("POST", "/auth/logout", body_of_size(kMaxBodyBytes)).status, 204);
  // A fresh client is used, as a refusal closes the connection it arrives on.
  HttpClient over_by_one = service_->client();
  EXPECT_EQ(over_by_one.request("POST", "/auth/logout", body_of_size(kMaxBodyBytes + 1)).status,
            400);
}

// A 404, a 405, a successful sign-in and a refused one all travel on one connection: connects()
// stays at 1 and the connection is still open.
TEST_P(ServiceProcessTest, ConnectionsAreKeptAliveAcrossRequests) {
  HttpClient client = service_->client();
  EXPECT_EQ(client.get("/nowhere").status, 404);
  EXPECT_EQ(client.request("DELETE", "/store/me").status, 405);
  EXPECT_EQ(login(client, service_->account(0, "OWNER")).status, 200);
  EXPECT_EQ(login(client, "x@y.z", "wrong").status, 401);
  EXPECT_EQ(client.connects(), 1u);
  EXPECT_TRUE(client.connection_open());
}

TEST_P(ServiceProcessTest, BrowserOriginsAreCheckedAndRetryHeadersExposed) {
  HttpClient client = service_->client();
  const ClientResponse preflight =
      client.request("OPTIONS", "/auth/login", "",
                     {{"Origin", "app://main"},
                      {"Access-Control-Request-Method", "POST"},
                      {"Access-Control-Request-Headers", "content-type"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.header("access-control-allow-origin"), "app://main");
  EXPECT_EQ(preflight.header("access-control-allow-headers"), "Authorization, Content-Type");

  const ClientResponse refused = client.request(
      "POST", "/auth/login", R"({"email":"a","password":"b"})", {{"Origin", "http://example.com"}});
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.header("access-control-allow-origin"), "");

  // localhost:1420 is allowed, so its 401 carries the origin and exposes both retry headers for
  // the page to read.
  const ClientResponse answered =
      client.request("POST", "/auth/login", R"({"email":"a","password":"b"})",
                     {{"Origin", "http://localhost:1420"}});
  EXPECT_EQ(answered.status, 401);
  EXPECT_EQ(answered.header("access-control-allow-origin"), "http://localhost:1420");
  EXPECT_EQ(answered.header("access-control-expose-headers"),
            "Retry-After, Retry-After-loginAccount");
}

// A body refused before it reaches a route still answers an allowed page in
// a way its browser lets it read, and still tells other origins nothing.
TEST_P(ServiceProcessTest, OversizedBodyRefusalsCarryCorsHeadersForAllowedOrigins) {
  // One byte over the limit. Each origin uses its own client, as the refusal closes the
  // connection.
  const std::string oversized(kMaxBodyBytes + 1, 'x');
  HttpClient allowed = service_->client();
  const ClientResponse readable =
      allowed.request("POST", "/auth/logout", oversized,
                      {{"Origin", "http://localhost:1420"}, {"Content-Type", "application/json"}});
  EXPECT_EQ(readable.status, 400);
  EXPECT_EQ(readable.json().at("code"), "BODY_TOO_LARGE");
  EXPECT_EQ(readable.header("access-control-allow-origin"), "http://localhost:1420");
  // The allowed origin's refusal carries Vary: Origin, because the answer depends on the origin.
  EXPECT_EQ(readable.header("vary"), "Origin");

  HttpClient foreign = service_->client();
  const ClientResponse opaque =
      foreign.request("POST", "/auth/logout", oversized,
                      {{"Origin", "http://example.com"}, {"Content-Type", "application/json"}});
  EXPECT_EQ(opaque.status, 400);
  EXPECT_EQ(opaque.header("access-control-allow-origin"), "");
}

// stop() must return 0 while a signed-in client still holds its connection open.
TEST_P(ServiceProcessTest, StopsCleanlyOnSigtermAndKeepsAccountsAcrossRestarts) {
  const Account& owner = service_->account(0, "OWNER");
  {
    HttpClient client = service_->client();
    ASSERT_EQ(login(client, owner).status, 200);
    // An idle keep-alive connection must not hold the shutdown up.
    EXPECT_EQ(service_->stop(), 0);
  }
  // The restart reuses the same flags and data directory, so accounts from both stores still sign
  // in. The log records the stopped event.
  service_->start();
  HttpClient client = service_->client();
  EXPECT_EQ(login(client, owner).status, 200);
  EXPECT_EQ(login(client, service_->account(1, "MOTOBOY", 2)).status, 200);
  EXPECT_NE(service_->log_text().find("\"event\":\"stopped\""), std::string::npos);
}

TEST_P(ServiceProcessTest, ARequestUnderWayWhenSigtermArrivesIsStillAnswered) {
  namespace asio = boost::asio;
  // The raw socket sends the head and the first 10 body bytes and waits 300 ms. It asks the
  // process to stop, waits another 300 ms, then sends the rest, so the request is only half
  // received when the stop arrives.
  HttpClient client = service_->client();
  const std::string refresh =
      login(client, service_->account(0, "OWNER")).json().at("refreshToken");
  const std::string body = json({{"refreshToken", refresh}}).dump();
  const std::string head =
      "POST /auth/logout HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Content-Length: " +
      std::to_string(body.size()) + "\r\n\r\n";

  asio::io_context ioc;
  asio::ip::tcp::socket socket(ioc);
  socket.connect({asio::ip::make_address("127.0.0.1"), service_->process().port()});
  asio::write(socket, asio::buffer(head + body.substr(0, 10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  service_->process().request_stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  asio::write(socket, asio::buffer(body.substr(10)));

  std::string answer;
  boost::system::error_code ec;
  char buffer[1024];
  // Reads until read_some reports an error, such as the server closing the connection. Whatever
  // bytes came with the last read are still appended.
  while (!ec) {
    const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
    answer.append(buffer, n);
  }
  // The late request is still answered 204, with Connection: close, and the process then exits
  // with 0.
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 204")) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  socket.close();
  EXPECT_EQ(service_->process().wait_for_exit(), 0);
}

// Each test runs once per engine; PostgreSQL instances skip when no URL is set.
INSTANTIATE_TEST_SUITE_P(Engines, ServiceProcessTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

// The SQLite file holds password and token hashes: nobody but the service's user reads it.
TEST(ServiceStorageFiles, ANewDataDirectoryAndItsDatabaseAreTheOwnersAlone) {
  namespace fs = std::filesystem;
  // The service makes the data directory itself. While it runs, the WAL-mode database and its -wal
  // and -shm files must be 0600, and the directory 0700, with no warning logged.
  testing::TempDir dir;
  const fs::path data = dir.path() / "data";
  {
    ServiceProcess service({"--data-dir", data.string()}, dir.path() / "service.log");
    // Opened in WAL mode, the database has its -wal and -shm files while the service runs.
    for (const std::string name : {"zumbra.db", "zumbra.db-wal", "zumbra.db-shm"}) {
      const fs::path file = data / name;
      ASSERT_TRUE(fs::exists(file)) << name;
      EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write)
          << name;
    }
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(service.terminate(), 0);
  }
  std::ifstream log(dir.path() / "service.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("storage_readable_by_others"), std::string::npos) << text;
}

TEST(ServiceStorageFiles, AStartWarnsWhenOthersCanReadTheDataDirectoryOrDatabase) {
  namespace fs = std::filesystem;
  // The directory is made beforehand with 0755 rights, so the first start warns about the
  // directory only.
  testing::TempDir dir;
  const fs::path data = dir.path() / "shared";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  {
    ServiceProcess first({"--data-dir", data.string()}, dir.path() / "first.log");
    EXPECT_EQ(first.terminate(), 0);
  }
  // Adding group read to the database makes the second start warn about both paths, the directory
  // first.
  fs::permissions(data / "zumbra.db", fs::perms::group_read, fs::perm_options::add);
  {
    ServiceProcess second({"--data-dir", data.string()}, dir.path() / "second.log");
    EXPECT_EQ(second.terminate(), 0);
  }
  // Collects the path field of each log line holding the storage_readable_by_others event.
  const auto warned_paths = [&](const std::string& log_name) {
    std::ifstream log(dir.path() / log_name);
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(log, line)) {
      if (line.find("\"storage_readable_by_others\"") == std::string::npos) continue;
      paths.push_back(json::parse(line).at("path"));
    }
    return paths;
  };
  // The existing folder's rights are the owner's choice: warned about, left as they are.
  EXPECT_EQ(warned_paths("first.log"), std::vector<std::string>{data.string()});
  EXPECT_EQ(warned_paths("second.log"),
            (std::vector<std::string>{data.string(), (data / "zumbra.db").string()}));
}

// The per-address limit, on its own process so other tests do not feed it.
TEST(ServiceAddressLockout, ManyAccountsFromOneAddressLockTheAddress) {
  // Address limit at 4 failures locked for 90 seconds, account limit at 100, so only the address
  // can lock. Each guess uses a different e-mail.
  RunningService service(Engine::kSqlite,
                         {"--login-address-max-failures", "4", "--login-address-lock-seconds", "90",
                          "--login-account-max-failures", "100"});
  HttpClient client = service.client();
  const auto attempt = [&](const std::string& email, const std::string& password) {
    return client.post_json("/auth/login", {{"email", email}, {"password", password}});
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(attempt("guess" + std::to_string(i) + "@x.com", "p").status, 401);
  }
  // The fourth failure from the address is answered with 429. Retry-After is 90, and the account
  // header is 0 because no account is locked.
  const ClientResponse locked = attempt("guess3@x.com", "p");
  ASSERT_EQ(locked.status, 429);
  EXPECT_EQ(locked.header("retry-after"), "90");
  EXPECT_EQ(locked.header("retry-after-loginaccount"), "0");
  // While the address is locked, even the seeded owner with the right password gets 429.
  EXPECT_EQ(attempt(service.account(0, "OWNER").email, service.account(0, "OWNER").password).status,
            429);
}

}  // namespace
}  // namespace zumbra
