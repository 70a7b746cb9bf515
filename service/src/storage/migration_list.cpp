#include "storage/migrations.h"

// Conventions for every table: ids are text, money is BIGINT cents, instants
// are BIGINT UTC milliseconds, flags are INTEGER 0/1.
namespace zumbra::storage {

const std::vector<Migration>& all_migrations() {
  static const std::vector<Migration> migrations = {
      {1,
       "stores and users",
       {
           "CREATE TABLE stores ("
           " id TEXT PRIMARY KEY,"
           " name TEXT NOT NULL,"
           " latitude DOUBLE PRECISION,"
           " longitude DOUBLE PRECISION,"
           " motoboy_contact TEXT,"
           " ask_daily_rate_on_schedule INTEGER NOT NULL DEFAULT 0,"
           " single_fee_for_grouped_orders INTEGER NOT NULL DEFAULT 0,"
           " default_daily_rate_cents BIGINT,"
           " default_delivery_minutes INTEGER NOT NULL DEFAULT 40"
           "  CHECK (default_delivery_minutes BETWEEN 5 AND 240),"
           " time_zone TEXT NOT NULL DEFAULT 'America/Sao_Paulo',"
           " created_at BIGINT NOT NULL)",

           "CREATE TABLE delivery_ranges ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id) ON DELETE CASCADE,"
           " max_meters BIGINT NOT NULL CHECK (max_meters > 0),"
           " price_cents BIGINT NOT NULL CHECK (price_cents >= 0),"
           " UNIQUE (store_id, max_meters))",

           "CREATE TABLE users ("
           " id TEXT PRIMARY KEY,"
           " store_id TEXT NOT NULL REFERENCES stores (id),"
           " name TEXT NOT NULL,"
           " email TEXT NOT NULL,"
           " email_key TEXT NOT NULL UNIQUE,"
           " password_hash TEXT NOT NULL,"
           " role TEXT NOT NULL"
           "  CHECK (role IN ('OWNER', 'CASHIER', 'SUPER_ADMIN', 'MOTOBOY')),"
           " created_at BIGINT NOT NULL)",

           "CREATE INDEX users_by_store ON users (store_id)",

           "CREATE TABLE refresh_tokens ("
           " token_hash TEXT PRIMARY KEY,"
           " user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,"
           " created_at BIGINT NOT NULL,"
           " expires_at BIGINT NOT NULL,"
           " revoked_at BIGINT)",

           "CREATE INDEX refresh_tokens_by_user ON refresh_tokens (user_id)",
       }},
  };
  return migrations;
}

}  // namespace zumbra::storage
