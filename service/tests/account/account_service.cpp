/*
 * A test fixture that seeds a demo store with the service's seed-demo command and collects the
 * demo accounts it prints. It then starts the real service with the same flags plus the test's
 * extra ones. On PostgreSQL a scratch schema is created first and its URL is passed with
 * --database. The seeding run and the service both write to one service.log in the temporary
 * directory, which log_text reads back.
 */
#include "account/account_service.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/open_database.h"

namespace zumbra::testing {

AccountService::AccountService(Engine engine, const std::vector<std::string>& extra_flags) {
  std::vector<std::string> common;
  // Only PostgreSQL gets --database. On SQLite database_url_ stays empty, and open_database works
  // from the data directory.
  if (engine == Engine::kPostgres) {
    schema_ = std::make_unique<PgScratchSchema>(*test_pg_url());
    database_url_ = schema_->url();
    common = {"--database", database_url_};
  }
  // The smallest password-hashing limits are passed so that logins in tests do not spend time on
  // hashing.
  common.insert(common.end(), {"--data-dir", dir_.path().string(), "--password-ops-limit", "1",
                               "--password-mem-kib", "8"});
  std::vector<std::string> seed_args{"seed-demo"};
  seed_args.insert(seed_args.end(), common.begin(), common.end());
  const auto seeded = run_service_command(seed_args, dir_.path() / "service.log");
  if (seeded.exit_code != 0) throw std::runtime_error("seed-demo failed");
  std::istringstream lines(seeded.out);
  std::string role, email, password;
  // seed-demo prints one account per line as role, tab, e-mail, tab, password. Accounts with the
  // same role are kept in printed order, and account() returns the first one.
  while (std::getline(lines, role, '\t') && std::getline(lines, email, '\t') &&
         std::getline(lines, password)) {
    accounts_[role].push_back({email, password});
  }
  std::vector<std::string> flags = common;
  flags.insert(flags.end(), extra_flags.begin(), extra_flags.end());
  process_ = std::make_unique<ServiceProcess>(flags, dir_.path() / "service.log");
}

std::string AccountService::log_text() const {
  std::ifstream in(dir_.path() / "service.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unique_ptr<storage::Database> AccountService::open_database() const {
  return storage::open_database(database_url_, dir_.path());
}

bool engine_missing(Engine engine, std::string& reason) {
  // Returns true, with a reason, only for PostgreSQL when no test URL is set. The caller decides
  // whether that skips or fails the case.
  if (engine != Engine::kPostgres || test_pg_url()) return false;
  reason = pg_required() ? "ZUMBRA_REQUIRE_PG=1 but ZUMBRA_TEST_PG_URL is unset"
                         : "ZUMBRA_TEST_PG_URL unset: PostgreSQL not tested";
  return true;
}

std::string engine_label(Engine engine) {
  return engine == Engine::kSqlite ? "Sqlite" : "Postgres";
}

}  // namespace zumbra::testing
