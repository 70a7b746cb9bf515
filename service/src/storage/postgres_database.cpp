/*
 * Backs a Database with a connection pool whose two factories both open a new PostgresConnection
 * to the same URL, and passes readers on to the pool.
 */
#include "storage/postgres_database.h"

#include "storage/postgres_connection.h"

namespace zumbra::storage {

PostgresDatabase::PostgresDatabase(const std::string& connection_url, std::size_t readers)
    : Database(std::make_unique<ConnectionPool>(
          [connection_url] { return std::make_unique<PostgresConnection>(connection_url); },
          [connection_url] { return std::make_unique<PostgresConnection>(connection_url); },
          readers)) {}

}  // namespace zumbra::storage
