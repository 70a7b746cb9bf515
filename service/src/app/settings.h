#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "auth/lockout.h"
#include "auth/passwords.h"
#include "feedback/report_routes.h"
#include "geocoding/geocoder_settings.h"
#include "http/server_options.h"
#include "mail/mail_settings.h"
#include "marketplace/marketplace_settings.h"
#include "realtime/realtime_settings.h"

namespace zumbra::app {

struct Settings {
  std::filesystem::path data_dir = "var";
  std::string database_url;  // empty: SQLite file in data_dir
  // Connections to the database: one for writes, the rest for reads side by side.
  std::size_t database_connections = 8;
  std::vector<std::string> allowed_origins;
  http::ServerOptions server;
  std::filesystem::path jwt_key_file;  // empty: data_dir / "jwt.key"
  std::int64_t access_token_seconds = 15 * 60;
  std::int64_t refresh_token_seconds = 30LL * 24 * 60 * 60;
  auth::PasswordCost password_cost;
  auth::LockoutPolicy lockout;
  realtime::RealtimeSettings realtime;
  // Adds POST /realtime/publish for test and trial set-ups.
  bool realtime_publish_trigger = false;
  mail::MailSettings mail;
  feedback::ReportLimits reports;
  geocoding::GeocoderSettings geocoder;
  marketplace::MarketplaceSettings marketplace;
  // The data-use terms in force; owners accept exactly this version.
  std::string data_terms_version;
  // Delivery and problem photos older than this are deleted.
  int photo_retention_days = 90;
  // Longest a cached shift list is served; every event of the store drops it sooner.
  std::int64_t read_cache_max_age_ms = 2000;
  // Set only by the service benchmark: serves this folder's files at GET /bench/baseline/{name}.
  std::filesystem::path bench_baseline_dir;
};

}  // namespace zumbra::app
