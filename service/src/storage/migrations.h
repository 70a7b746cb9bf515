#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/database.h"

namespace zumbra::storage {

// A schema step in SQL both engines accept. Versions only ever grow; a
// shipped step is never edited, a new one is appended instead.
struct Migration {
  int version;
  std::string_view name;
  std::vector<std::string_view> statements;
};

const std::vector<Migration>& all_migrations();

// Applies the pending steps in order, each in its own transaction, and
// records them in schema_migrations. Returns how many were applied.
int apply_migrations(Database& db, const std::vector<Migration>& migrations, std::int64_t now_ms);

}  // namespace zumbra::storage
