/*
 * Builds the running service. open_storage opens the database and applies pending migrations.
 * ServiceParts then constructs every repository, service and background job over that one database
 * and registers each domain's routes on a shared router. Members are initialised in declaration
 * order, so each takes references only to members declared above it. Service owns ServiceParts
 * through a pointer and exposes only the router, the publisher and the socket endpoint.
 */
#include "app/wiring.h"

#include "app/bench_baseline_route.h"
#include "auth/account_routes.h"
#include "auth/bearer.h"
#include "auth/credentials.h"
#include "auth/email_verification.h"
#include "auth/email_verification_routes.h"
#include "auth/one_time_codes.h"
#include "auth/password_change.h"
#include "auth/password_reset.h"
#include "auth/passwords.h"
#include "auth/refresh_tokens.h"
#include "auth/routes.h"
#include "auth/sign_in.h"
#include "auth/signing_key.h"
#include "common/clock.h"
#include "common/log.h"
#include "couriers/courier_accounts.h"
#include "feedback/report_routes.h"
#include "geocoding/address_routes.h"
#include "geocoding/make_geocoder.h"
#include "mail/mail_queue.h"
#include "marketplace/routes.h"
#include "problems/photo_retention_job.h"
#include "realtime/publish_trigger_route.h"
#include "realtime/realtime_channel.h"
#include "records/dispatch_routes.h"
#include "records/location_token.h"
#include "storage/migrations.h"
#include "storage/open_database.h"
#include "stores/routes.h"
#include "users/routes.h"

namespace zumbra::app {

std::unique_ptr<storage::Database> open_storage(const Settings& settings) {
  auto db = storage::open_database(settings.database_url, settings.data_dir,
                                   settings.database_connections);
  // Runs on every start; applied counts only the migrations run now, so it is 0 when the schema is
  // already current.
  const int applied = storage::apply_migrations(*db, storage::all_migrations(), now_epoch_ms());
  log_event("info", "storage_ready",
            {{"engine", db->engine_name()}, {"migrationsApplied", applied}});
  return db;
}

namespace {

// Instances sharing a PostgreSQL database relay their events through it.
std::string postgres_url_of(const Settings& settings) {
  const std::string& url = settings.database_url;
  // Any other URL, including the empty one used for SQLite, gives an empty string to the realtime
  // channel.
  return url.starts_with("postgresql://") || url.starts_with("postgres://") ? url : std::string();
}

}  // namespace

class ServiceParts {
 public:
  // The initialiser list must follow the member order below: sign_in, authenticator, realtime and
  // dispatch take references to members constructed before them. Reordering the members would hand
  // out references to objects not yet built.
  ServiceParts(const Settings& settings, storage::Database& db)
      : signing_key(auth::load_or_create_signing_key(settings.jwt_key_file)),
        hasher(settings.password_cost),
        users(db),
        stores(db),
        refresh_tokens(db, settings.refresh_token_seconds * 1000),
        sign_in(users, hasher, refresh_tokens, settings.lockout, signing_key,
                settings.access_token_seconds),
        authenticator(signing_key, users, refresh_tokens),
        read_cache(std::chrono::milliseconds(settings.read_cache_max_age_ms)),
        realtime(settings.realtime,
                 realtime::SocketAuthenticator(signing_key, users, refresh_tokens),
                 postgres_url_of(settings),
                 [this](const std::string& store_id) { read_cache.invalidate(store_id); }),
        dispatch{db,
                 authenticator,
                 stores,
                 realtime.publisher(),
                 settings.data_dir,
                 records::location_token_key(signing_key),
                 read_cache},
        marketplace(settings.marketplace, dispatch),
        mail(mail::make_mail_sender(settings.mail, settings.data_dir / "outbox")),
        codes(db, auth::hmac_key_for_codes(signing_key), {}),
        credentials(db),
        password_reset(users, hasher, codes, credentials, mail, settings.mail.demo_log_codes),
        password_change(users, hasher, credentials, settings.lockout),
        email_verification(users, codes, mail, settings.mail.demo_log_codes),
        geocoder(geocoding::make_geocoder(settings.geocoder)),
        photo_retention(db, settings.data_dir, settings.photo_retention_days) {
    // Routes are registered in the body, after every member exists, because the handlers take
    // references to those members.
    auth::register_auth_routes(router, sign_in);
    users::register_user_routes(router, {db, authenticator, users, hasher, credentials});
    // One deps bundle serves both the store routes and the terms routes; the terms version comes
    // straight from settings.
    const stores::StoreRouteDeps store_deps{db, authenticator, stores, realtime.publisher(),
                                            settings.data_terms_version};
    stores::register_store_routes(router, store_deps);
    stores::register_terms_routes(router, store_deps);
    couriers::register_courier_account_routes(router, {dispatch, hasher, credentials});
    marketplace::register_marketplace_routes(router, marketplace);
    records::register_dispatch_routes(router, dispatch);
    geocoding::register_address_routes(router, dispatch, *geocoder);
    auth::register_account_routes(router, authenticator, password_reset, password_change);
    auth::register_email_verification_routes(router, authenticator, email_verification);
    feedback::register_report_routes(router, authenticator, db, settings.reports);
    // The benchmark route exists only when a folder is configured; an empty path leaves it out.
    if (!settings.bench_baseline_dir.empty()) {
      register_bench_baseline_route(router, authenticator, settings.bench_baseline_dir);
    }
    // The publish trigger route is added only when enabled in settings.
    if (settings.realtime_publish_trigger) {
      realtime::register_publish_trigger_route(router, authenticator, realtime.publisher());
    }
  }

  // Loaded or created from jwt_key_file; besides signing tokens, it is the source of the
  // location-token key and the one-time-code HMAC key.
  std::string signing_key;
  auth::PasswordHasher hasher;
  users::UserRepository users;
  stores::StoreRepository stores;
  auth::RefreshTokens refresh_tokens;
  auth::SignInService sign_in;
  auth::Authenticator authenticator;
  // Declared before realtime because realtime's callback invalidates it by store id.
  records::ReadCache read_cache;
  // Declared before the domains: every write announces itself through it.
  realtime::RealtimeChannel realtime;
  // Aggregate initialised with braces from members above it, including the realtime publisher and
  // the read cache.
  records::DispatchDeps dispatch;
  marketplace::MarketplaceParts marketplace;
  mail::MailQueue mail;
  auth::OneTimeCodes codes;
  auth::Credentials credentials;
  auth::PasswordReset password_reset;
  auth::PasswordChange password_change;
  auth::EmailVerification email_verification;
  // make_geocoder picks the implementation from settings; the address routes receive a reference
  // to it.
  std::unique_ptr<geocoding::Geocoder> geocoder;
  // Declared after everything its handlers capture, so it is destroyed before any of them.
  http::Router router;
  // Last: its thread stops before anything it uses goes away.
  problems::PhotoRetentionJob photo_retention;
};

// All wiring happens in ServiceParts; if any member's constructor throws, no Service exists.
Service::Service(const Settings& settings, storage::Database& db)
    : parts_(std::make_unique<ServiceParts>(settings, db)) {}

// Defined here, where ServiceParts is a complete type, so unique_ptr can destroy it.
Service::~Service() = default;

const http::Router& Service::router() const {
  return parts_->router;
}

realtime::Publisher& Service::publisher() {
  return parts_->realtime.publisher();
}

http::ChannelEndpoint& Service::channel() {
  return parts_->realtime.endpoint();
}

}  // namespace zumbra::app
