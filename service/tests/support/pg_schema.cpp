#include "support/pg_schema.h"

#include <cstdlib>

#include "auth/crypto.h"
#include "storage/postgres_database.h"

namespace zumbra::testing {

std::optional<std::string> test_pg_url() {
  const char* url = std::getenv("ZUMBRA_TEST_PG_URL");
  if (url == nullptr || *url == '\0') return std::nullopt;
  return std::string(url);
}

bool pg_required() {
  const char* flag = std::getenv("ZUMBRA_REQUIRE_PG");
  return flag != nullptr && std::string(flag) == "1";
}

PgScratchSchema::PgScratchSchema(const std::string& base_url)
    : base_url_(base_url), schema_("t_" + auth::to_hex(auth::random_bytes(8))) {
  storage::PostgresDatabase admin(base_url_);
  // The name is generated here from hex digits, never from outside input.
  admin.execute("CREATE SCHEMA " + schema_);
  url_ = base_url_ + (base_url_.find('?') == std::string::npos ? "?" : "&") +
         "options=-csearch_path%3D" + schema_;
}

PgScratchSchema::~PgScratchSchema() {
  try {
    storage::PostgresDatabase admin(base_url_);
    admin.execute("DROP SCHEMA " + schema_ + " CASCADE");
  } catch (...) {
    // A leftover scratch schema in a throwaway cluster harms nothing.
  }
}

}  // namespace zumbra::testing
