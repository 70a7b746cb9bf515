/*
 * Builds the pool from two factories that each open the same file, one as the writer and one for
 * readers, and passes readers on to the pool.
 */
#include "storage/sqlite_database.h"

#include "storage/sqlite_connection.h"

namespace zumbra::storage {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, std::size_t readers)
    : Database(std::make_unique<ConnectionPool>(
          [file] {
            return std::make_unique<SqliteConnection>(file, SqliteConnection::Role::kWriter);
          },
          [file] {
            return std::make_unique<SqliteConnection>(file, SqliteConnection::Role::kReader);
          },
          readers)) {}

}  // namespace zumbra::storage
