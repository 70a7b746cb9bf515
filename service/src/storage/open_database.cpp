/*
 * Chooses the storage engine from the URL and opens it. For SQLite it also creates the data
 * directory and database file with owner-only rights, and warns when either can be read by others.
 */
#include "storage/open_database.h"

#include "storage/postgres_database.h"
#include "storage/private_files.h"
#include "storage/sqlite_database.h"

namespace zumbra::storage {

bool is_postgres_url(const std::string& url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::unique_ptr<Database> open_database(const std::string& database_url,
                                        const std::filesystem::path& data_dir,
                                        std::size_t connections) {
  // One connection handles writes and the rest handle reads, with at least one reader: 8 gives 7
  // readers, and both 1 and 0 give 1.
  const std::size_t readers = connections > 1 ? connections - 1 : 1;
  if (database_url.empty()) {
    // The file holds password and token hashes: a new data directory is
    // private to the service's user.
    if (std::filesystem::create_directories(data_dir)) {
      std::filesystem::permissions(data_dir, std::filesystem::perms::owner_all);
    }
    const std::filesystem::path file = data_dir / "zumbra.db";
    const bool created = create_private_file(file);
    auto db = std::make_unique<SqliteDatabase>(file, readers);
    if (created) {
      keep_private_if_present(file.string() + "-wal");
      keep_private_if_present(file.string() + "-shm");
    }
    warn_if_readable_by_others(data_dir, file);
    return db;
  }
  if (is_postgres_url(database_url)) {
    return std::make_unique<PostgresDatabase>(database_url, readers);
  }
  throw StorageError("endereço de banco não reconhecido: use postgresql://…");
}

}  // namespace zumbra::storage
