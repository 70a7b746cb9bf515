#pragma once

#include <filesystem>

#include "storage/database.h"

namespace zumbra::storage {

// The embedded engine: one file, write-ahead log, foreign keys enforced; one write connection
// and up to `readers` read connections.
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file, std::size_t readers = 4);

  std::string_view engine_name() const override { return "sqlite"; }
};

}  // namespace zumbra::storage
