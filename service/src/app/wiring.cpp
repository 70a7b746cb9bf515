#include "app/wiring.h"

#include "auth/bearer.h"
#include "auth/passwords.h"
#include "auth/refresh_tokens.h"
#include "auth/routes.h"
#include "auth/sign_in.h"
#include "auth/signing_key.h"
#include "common/clock.h"
#include "common/log.h"
#include "storage/migrations.h"
#include "storage/open_database.h"
#include "stores/routes.h"
#include "users/routes.h"

namespace zumbra::app {

std::unique_ptr<storage::Database> open_storage(const Settings& settings) {
  auto db = storage::open_database(settings.database_url, settings.data_dir);
  const int applied = storage::apply_migrations(*db, storage::all_migrations(), now_epoch_ms());
  log_event("info", "storage_ready",
            {{"engine", db->engine_name()}, {"migrationsApplied", applied}});
  return db;
}

class ServiceParts {
 public:
  ServiceParts(const Settings& settings, storage::Database& db)
      : signing_key(auth::load_or_create_signing_key(settings.jwt_key_file)),
        hasher(settings.password_cost),
        users(db),
        stores(db),
        refresh_tokens(db, settings.refresh_token_seconds * 1000),
        sign_in(users, hasher, refresh_tokens, settings.lockout, signing_key,
                settings.access_token_seconds),
        authenticator(signing_key, users) {
    auth::register_auth_routes(router, sign_in);
    users::register_user_routes(router, authenticator, users);
    stores::register_store_routes(router, authenticator, stores);
  }

  std::string signing_key;
  auth::PasswordHasher hasher;
  users::UserRepository users;
  stores::StoreRepository stores;
  auth::RefreshTokens refresh_tokens;
  auth::SignInService sign_in;
  auth::Authenticator authenticator;
  http::Router router;
};

Service::Service(const Settings& settings, storage::Database& db)
    : parts_(std::make_unique<ServiceParts>(settings, db)) {}

Service::~Service() = default;

const http::Router& Service::router() const {
  return parts_->router;
}

}  // namespace zumbra::app
