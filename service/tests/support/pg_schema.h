#pragma once

#include <optional>
#include <string>

namespace zumbra::testing {

// The PostgreSQL URL from ZUMBRA_TEST_PG_URL, or nothing. When it is unset
// and ZUMBRA_REQUIRE_PG=1, the caller must fail instead of skipping.
std::optional<std::string> test_pg_url();
bool pg_required();

// A schema of its own for one test process, dropped when this goes away;
// url() points connections at it through search_path.
class PgScratchSchema {
 public:
  explicit PgScratchSchema(const std::string& base_url);
  ~PgScratchSchema();
  PgScratchSchema(const PgScratchSchema&) = delete;
  PgScratchSchema& operator=(const PgScratchSchema&) = delete;

  const std::string& url() const { return url_; }

 private:
  std::string base_url_;
  std::string schema_;
  std::string url_;
};

}  // namespace zumbra::testing
