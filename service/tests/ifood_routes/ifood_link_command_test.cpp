// `zumbra-service ifood-link` as an operator runs it: links made, renamed, listed and removed in
// the service's database, the refusals with their sentence, and the console seeing the links.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/load_settings.h"
#include "app/wiring.h"
#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// Each command runs the service binary as a separate process. The engine is either SQLite in a
// temporary data directory or a scratch PostgreSQL schema.
class IfoodLinkCommandTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    // The PostgreSQL instance is skipped when no test URL is set, or fails instead when PostgreSQL
    // is required.
    if (skip_without_postgres(GetParam())) {
      if (testing::pg_required()) FAIL() << "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset";
      GTEST_SKIP() << "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
    }
    if (GetParam() == Engine::kPostgres) {
      schema_ = std::make_unique<testing::PgScratchSchema>(*testing::test_pg_url());
      flags_ = {"--database", schema_->url()};
    }
    // Every run shares one data directory and the lowest password-hashing cost, so seeding two
    // stores stays cheap.
    flags_.insert(flags_.end(), {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                                 "--password-mem-kib", "8"});
    // Two stores are seeded, but only the first one's owner is kept, for signing in to the
    // console.
    owner_ = seed_store();
    seed_store();
    // The stores by name: the first seeded is "Zumbra Demo Taubaté", the second "… 2".
    const auto db = app::open_storage(app::load_settings(flags_));
    for (const auto& row : db->query("SELECT id FROM stores ORDER BY name")) {
      store_ids_.push_back(row.text(0));
    }
  }

  // The owner's e-mail and password of a new demo store.
  std::pair<std::string, std::string> seed_store() {
    // The seed command's stdout has one line per account: role, e-mail and password separated by
    // tabs. The OWNER line is returned, or an empty pair if there is none.
    std::vector<std::string> args{"seed-demo"};
    args.insert(args.end(), flags_.begin(), flags_.end());
    const auto result = testing::run_service_command(args, dir_.path() / "seed.log");
    EXPECT_EQ(result.exit_code, 0);
    std::istringstream lines(result.out);
    std::string role, email, password;
    while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
           std::getline(lines, password)) {
      if (role == "OWNER") return {email, password};
    }
    return {};
  }

  // Exit code, stdout, and the lines the run wrote to stderr for the operator (the service's
  // JSON log lines left out).
  std::tuple<int, std::string, std::string> link(std::vector<std::string> args) {
    args.insert(args.begin(), "ifood-link");
    args.insert(args.end(), flags_.begin(), flags_.end());
    // Each run's stderr goes to its own numbered file, so one run's output never mixes with
    // another's.
    const auto errors = dir_.path() / ("link-" + std::to_string(++runs_) + ".log");
    const auto result = testing::run_service_command(args, errors);
    std::ifstream in(errors);
    std::string err;
    for (std::string line; std::getline(in, line);) {
      // Lines starting with "{" are the service's JSON log lines and are dropped.
      if (!line.starts_with("{")) err += line + "\n";
    }
    return {result.exit_code, result.out, err};
  }

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::vector<std::string> flags_;
  std::pair<std::string, std::string> owner_;
  std::vector<std::string> store_ids_;
  int runs_ = 0;
};

TEST_P(IfoodLinkCommandTest, LinksListsRenamesAndRemoves) {
  const std::string& first = store_ids_.at(0);
  const std::string& second = store_ids_.at(1);
  // Without --name, the link takes the store's name, and the confirmation line shows both the
  // store's name and its id.
  EXPECT_EQ(link({"add", "--store-id", first, "--merchant-id", "m-centro"}),
            std::make_tuple(0,
                            "Loja do iFood m-centro ligada à loja \"Zumbra Demo Taubaté\" (" +
                                first + ") com o nome \"Zumbra Demo Taubaté\".\n",
                            std::string()));
  EXPECT_EQ(std::get<0>(link(
                {"add", "--store-id", first, "--merchant-id", "m-sul", "--name", "Pizzaria Sul"})),
            0);
  EXPECT_EQ(std::get<0>(link({"add", "--store-id=" + second, "--merchant-id=m-norte"})), 0);
  // Adding again renames.
  EXPECT_EQ(std::get<0>(link(
                {"add", "--store-id", first, "--merchant-id", "m-centro", "--name", "Centro"})),
            0);

  // Each listed link is one line: store id, merchant id, name and an empty fourth field, separated
  // by tabs. Links are in merchant-id order within a store.
  const std::string first_links =
      first + "\tm-centro\tCentro\t\n" + first + "\tm-sul\tPizzaria Sul\t\n";
  const std::string second_links = second + "\tm-norte\tZumbra Demo Taubaté 2\t\n";
  EXPECT_EQ(std::get<1>(link({"list", "--store-id", first})), first_links);
  EXPECT_EQ(std::get<1>(link({"list", "--store-id", second})), second_links);
  // Every store's, store by store.
  EXPECT_EQ(std::get<1>(link({"list"})),
            first < second ? first_links + second_links : second_links + first_links);

  EXPECT_EQ(
      link({"remove", "--store-id", first, "--merchant-id", "m-sul"}),
      std::make_tuple(0, "Loja do iFood m-sul desligada da loja " + first + ".\n", std::string()));
  EXPECT_EQ(std::get<1>(link({"list", "--store-id", first})), first + "\tm-centro\tCentro\t\n");
  // Once removed, another store may take it.
  EXPECT_EQ(std::get<0>(link({"add", "--store-id", second, "--merchant-id", "m-sul"})), 0);
}

TEST_P(IfoodLinkCommandTest, RefusesWithASentenceAndChangesNothing) {
  const std::string& first = store_ids_.at(0);
  const std::string& second = store_ids_.at(1);
  ASSERT_EQ(std::get<0>(link({"add", "--store-id", first, "--merchant-id", "m-centro"})), 0);

  // A merchant already linked to another store is refused with exit code 1 and a "zumbra-service:
  // " sentence on stderr.
  const auto taken = link({"add", "--store-id", second, "--merchant-id", "m-centro"});
  EXPECT_EQ(std::get<0>(taken), 1);
  EXPECT_NE(std::get<2>(taken).find("zumbra-service: "), std::string::npos) << std::get<2>(taken);

  EXPECT_EQ(std::get<2>(link({"add", "--store-id", "nenhuma", "--merchant-id", "m-1"})),
            "zumbra-service: loja nenhuma não encontrada\n");
  // A merchant id containing a space and slashes is refused with exit code 1.
  const auto malformed = link({"add", "--store-id", first, "--merchant-id", "m 1/../x"});
  EXPECT_EQ(std::get<0>(malformed), 1);
  EXPECT_EQ(std::get<2>(link({"remove", "--store-id", second, "--merchant-id", "m-centro"})),
            "zumbra-service: a loja do iFood m-centro não está ligada à loja " + second + "\n");
  // Usage errors exit with 2. `rfind(…, 0) == 0` checks only that stderr begins with the sentence,
  // so more lines may follow.
  const auto usage = link({"add", "--store-id", first});
  EXPECT_EQ(std::get<0>(usage), 2);
  EXPECT_EQ(std::get<2>(usage).rfind("zumbra-service: ifood-link: falta --merchant-id\n", 0), 0u);

  // After all these refusals the only link is the first one, with its name unchanged.
  EXPECT_EQ(std::get<1>(link({"list"})), first + "\tm-centro\tZumbra Demo Taubaté\t\n");
}

// Starts the service against the same database with the sandbox marketplace, signs in as the first
// store's owner, and reads the merchant list that store's console sees.
TEST_P(IfoodLinkCommandTest, TheConsoleSeesTheLinksTheCommandMade) {
  ASSERT_EQ(std::get<0>(link({"add", "--store-id", store_ids_.at(0), "--merchant-id", "m-centro",
                              "--name", "Centro"})),
            0);
  testing::Environment env;
  env.set["ZUMBRA_MARKETPLACE"] = "sandbox";
  env.set["ZUMBRA_SANDBOX_TOKEN"] = kSandboxToken;
  testing::ServiceProcess service(flags_, dir_.path() / "service.log", env);
  testing::HttpClient client("127.0.0.1", service.port());
  const auto signed_in =
      client.post_json("/auth/login", {{"email", owner_.first}, {"password", owner_.second}});
  ASSERT_EQ(signed_in.status, 200) << signed_in.body;
  const std::string token = json::parse(signed_in.body).at("accessToken").get<std::string>();
  const auto list = client.get("/ifood/merchants", token);
  ASSERT_EQ(list.status, 200) << list.body;
  const json entries = json::parse(list.body);
  // Only one link exists, made for the first store, whose owner signed in.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.at(0).at("merchantId"), "m-centro");
  EXPECT_EQ(entries.at(0).at("name"), "Centro");
}

INSTANTIATE_TEST_SUITE_P(Engines, IfoodLinkCommandTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

}  // namespace
}  // namespace zumbra::marketplace_testing
