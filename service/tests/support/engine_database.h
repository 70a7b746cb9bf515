#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "storage/database.h"
#include "support/pg_schema.h"
#include "support/temp_dir.h"

// Tests that run on both engines: a fresh SQLite file, or a scratch schema on the PostgreSQL
// server named by ZUMBRA_TEST_PG_URL.
namespace zumbra::testing {

enum class Engine { kSqlite, kPostgres };

std::string engine_label(const ::testing::TestParamInfo<Engine>& info);

class EngineDatabase {
 public:
  // A database of the engine, each call another instance of the same one (as several service
  // instances, or a second process, would open it). Null when PostgreSQL is not configured
  // (skip_reason() says so); a test failure too when ZUMBRA_REQUIRE_PG=1.
  std::unique_ptr<storage::Database> open(Engine engine, std::size_t readers = 4);
  const std::string& skip_reason() const { return skip_reason_; }

 private:
  TempDir dir_;
  std::unique_ptr<PgScratchSchema> schema_;
  std::string skip_reason_;
};

}  // namespace zumbra::testing
