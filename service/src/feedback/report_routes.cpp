/*
 * Registers the two report endpoints around one ReportDesk, which both route lambdas keep alive
 * through a shared_ptr after registration returns. Each request is first admitted: the body size
 * is checked, then a per-address rate window is consulted under the desk's mutex. The body is then
 * parsed into a record and inserted as one row whose body column holds the record's JSON text. The
 * Authenticator and Database are held by reference, so they have to outlive the router.
 */
#include "feedback/report_routes.h"

#include <memory>
#include <mutex>

#include "common/clock.h"
#include "common/ids.h"
#include "common/log.h"
#include "feedback/rate_window.h"
#include "feedback/report_fields.h"
#include "http/api_error.h"
#include "http/json_body.h"

namespace zumbra::feedback {
namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;

struct ReportDesk {
  const auth::Authenticator& authenticator;
  storage::Database& db;
  ReportLimits limits;
  // Serializes access to both rate windows; the size check and the database write run outside it.
  std::mutex mutex;
  RateWindow client_errors;
  RateWindow user_reports;

  ReportDesk(const auth::Authenticator& a, storage::Database& d, ReportLimits l)
      : authenticator(a),
        db(d),
        limits(l),
        client_errors(l.per_client_per_minute, kMinuteMs),
        user_reports(l.per_client_per_minute, kMinuteMs) {}

  void admit(RateWindow& window, const http::HttpRequest& request) {
    // An oversized body throws before allow is called, so it takes no slot in the rate window.
    if (request.body.size() > limits.max_body_bytes) throw http::body_too_large_error();
    std::lock_guard lock(mutex);
    if (!window.allow(request.client_address, now_steady_ms())) {
      throw http::ApiError(429, "TOO_MANY_REPORTS",
                           "Muitos relatos em pouco tempo. Tente novamente em um minuto.")
          .with_header("Retry-After", "60");
    }
  }

  void store(const std::string& kind, const std::optional<auth::Caller>& caller,
             const nlohmann::json& record) {
    const std::string id = new_record_id();
    // Invalid UTF-8 in the text is replaced instead of making dump throw; indent -1 gives one
    // compact line.
    const std::string body = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    db.execute(
        "INSERT INTO client_reports (id, kind, user_id, store_id, body, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {id, kind, caller ? storage::SqlParam(caller->user_id) : storage::SqlParam(nullptr),
         caller ? storage::SqlParam(caller->store_id) : storage::SqlParam(nullptr), body,
         now_epoch_ms()});
    log_event("info", "client_report_stored", {{"id", id}, {"kind", kind}, {"bytes", body.size()}});
  }
};

}  // namespace

void register_report_routes(http::Router& router, const auth::Authenticator& authenticator,
                            storage::Database& db, ReportLimits limits) {
  auto desk = std::make_shared<ReportDesk>(authenticator, db, limits);

  router.post("/client-error", [desk](const http::RequestContext& context) {
    desk->admit(desk->client_errors, context.request);
    const auto record = client_error_record(http::parse_json_object(context.request));
    // A report from a signed-out screen or with a stale token is still kept.
    std::optional<auth::Caller> caller;
    // Without an authorization header no sign-in is tried. With a header that fails, the ApiError
    // is dropped and the report is stored without a caller.
    if (context.request.header("authorization") != nullptr) {
      try {
        caller = desk->authenticator.require(context.request);
      } catch (const http::ApiError&) {
      }
    }
    desk->store("client-error", caller, record);
    return http::no_content();
  });

  router.post("/error-report", [desk](const http::RequestContext& context) {
    // Sign-in comes before admit, so a request that fails authentication never reaches the rate
    // window.
    const auth::Caller caller = desk->authenticator.require(context.request);
    desk->admit(desk->user_reports, context.request);
    const auto record = user_report_record(http::parse_json_object(context.request));
    // The kind here is always "problem" or "suggestion", because user_report_record refuses any
    // other.
    desk->store(record["kind"].get<std::string>(), caller, record);
    return http::no_content();
  });
}

}  // namespace zumbra::feedback
