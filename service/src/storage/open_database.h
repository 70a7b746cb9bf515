#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "storage/database.h"

namespace zumbra::storage {

// A postgresql:// (or postgres://) URL selects PostgreSQL; an empty URL the
// SQLite file zumbra.db inside the data directory. `connections` counts the one for writes and
// those for reads.
std::unique_ptr<Database> open_database(const std::string& database_url,
                                        const std::filesystem::path& data_dir,
                                        std::size_t connections = 8);

bool is_postgres_url(const std::string& url);

}  // namespace zumbra::storage
