#pragma once

#include <string>

#include "storage/database.h"

namespace zumbra::storage {

// The server engine: one session for writes and up to `readers` sessions for reads.
class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& connection_url, std::size_t readers = 4);

  std::string_view engine_name() const override { return "postgresql"; }
};

}  // namespace zumbra::storage
