/*
 * Registers the shift endpoints on the router, each one resolving the caller with require_staff
 * first and keeping every read and write to that caller's store. Reading the current shift and the
 * report go through ShiftRepository. Opening and closing write first and then publish ShiftChanged
 * for the store, so the event follows a committed change; opening also releases the store's held
 * marketplace orders. The closed list filters stored closed shifts by local days in the store's
 * time zone. The handlers capture `deps` by reference, so it must outlive the router.
 */
#include "shifts/routes.h"

#include <exception>

#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "marketplace/release.h"
#include "money/cents.h"
#include "records/iso_time.h"
#include "records/query_params.h"
#include "records/request_fields.h"
#include "shifts/local_day.h"
#include "shifts/shift_close.h"
#include "shifts/shift_repository.h"

namespace zumbra::shifts {

void register_shift_routes(http::Router& router, const records::DispatchDeps& deps) {
  // Answers 404 NO_OPEN_SHIFT rather than an empty body when the store has no open shift.
  router.get("/shift/current", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const auto shift = ShiftRepository(deps.db).current(caller.store_id);
    if (!shift) throw http::ApiError(404, "NO_OPEN_SHIFT", "Nenhum turno aberto.");
    return http::json_response(200, shift_to_json(*shift));
  });

  router.post("/shift/open", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // ShiftRepository::open commits its own transaction before returning, and a second open for
    // the same store ends here with a 409. The event below is therefore only published once the
    // shift exists.
    const Shift shift = ShiftRepository(deps.db).open(caller.store_id, now_epoch_ms());
    deps.publisher.publish(caller.store_id, realtime::Event::ShiftChanged);
    // Scheduled iFood orders whose time came while the store was closed enter now. The shift is
    // open whatever happens here: a failure is left to the periodic release.
    try {
      marketplace::release_due_orders(deps.db, deps.stores, deps.publisher, caller.store_id,
                                      now_epoch_ms());
    } catch (const std::exception& error) {
      log_event("warn", "held_release_failed",
                {{"storeId", caller.store_id}, {"error", error.what()}});
    }
    // Returns the shift as open() built it; orders released above do not change it.
    return http::json_response(201, shift_to_json(shift));
  });

  router.get("/shift/closed", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const auto store = deps.stores.find(caller.store_id);
    // The store is read only for its time zone, which turns the requested days into instants.
    if (!store) throw http::not_found_error();
    const std::string& query = context.request.query;
    // An absent parameter still goes through local_day_start_ms. Either bound that does not parse
    // gives INVALID_DATE.
    const auto from =
        local_day_start_ms(records::query_param(query, "from").value_or(""), store->time_zone);
    const auto to =
        local_day_start_ms(records::query_param(query, "to").value_or(""), store->time_zone);
    if (!from || !to) {
      throw records::bad_request("INVALID_DATE",
                                 "Informe as datas inicial e final no formato AAAA-MM-DD.");
    }
    // 86,400,000 ms. The upper bound is the start of the `to` day plus this, exclusive, so the
    // `to` day is included: with from and to on the same day, the window runs from that day's
    // start to 24 h later.
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    nlohmann::json list = nlohmann::json::array();
    // Newest close first; id breaks ties between equal closed_at values, so the order is stable.
    for (const auto& row : deps.db.query(
             "SELECT id, opened_at, closed_at, report_json FROM shifts"
             " WHERE store_id = ? AND status = 'CLOSED' AND closed_at >= ? AND closed_at < ?"
             " ORDER BY closed_at DESC, id",
             {caller.store_id, *from, *to + kDayMs})) {
      // report_json is the summary written by close_shift with the full report under "report".
      // at() throws if one of the three keys is missing.
      const nlohmann::json summary = nlohmann::json::parse(row.text(3));
      list.push_back({{"id", row.text(0)},
                      {"openedAt", records::iso_utc(row.integer(1))},
                      {"closedAt", records::iso_utc(row.integer(2))},
                      {"motoboyCount", summary.at("motoboyCount")},
                      {"deliveryCount", summary.at("deliveryCount")},
                      {"total", summary.at("total")}});
    }
    return http::json_response(200, list);
  });

  router.patch("/shift/{shiftId}/close", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // close_shift commits or throws 404/409 before the event below is published.
    const nlohmann::json report =
        close_shift(deps.db, caller.store_id, context.params.at("shiftId"), now_epoch_ms());
    deps.publisher.publish(caller.store_id, realtime::Event::ShiftChanged);
    return http::json_response(200, report);
  });

  router.get("/shift/{shiftId}/report", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // One snapshot, so the shift's status and the records read for its report agree. The text is
    // built after the lambda returns, when the read connection is already back in the pool.
    const ShiftReportSource report = deps.db.read_transaction([&] {
      const Shift shift =
          ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return read_shift_report(deps.db, caller.store_id, shift);
    });
    return http::json_text_response(200, shift_report_text(report));
  });
}

}  // namespace zumbra::shifts
