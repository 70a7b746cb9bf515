#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/database.h"
#include "support/http_client.h"
#include "support/pg_schema.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra::testing {

enum class Engine { kSqlite, kPostgres };

struct DemoAccount {
  std::string email;
  std::string password;
};

// One demo store in a fresh data directory and the real service on it.
class AccountService {
 public:
  AccountService(Engine engine, const std::vector<std::string>& extra_flags);

  HttpClient client() const { return HttpClient("127.0.0.1", process_->port()); }
  const DemoAccount& account(const std::string& role) const { return accounts_.at(role).at(0); }
  const std::filesystem::path& data_dir() const { return dir_.path(); }
  std::string log_text() const;
  // A connection of the test's own to the service's database.
  std::unique_ptr<storage::Database> open_database() const;

 private:
  TempDir dir_;
  std::unique_ptr<PgScratchSchema> schema_;
  std::string database_url_;
  std::map<std::string, std::vector<DemoAccount>> accounts_;
  std::unique_ptr<ServiceProcess> process_;
};

// Skips (or fails under ZUMBRA_REQUIRE_PG=1) a PostgreSQL case with no server.
bool engine_missing(Engine engine, std::string& reason);

std::string engine_label(Engine engine);

}  // namespace zumbra::testing
