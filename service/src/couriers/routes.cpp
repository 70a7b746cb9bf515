/*
 * Registers the staff-only HTTP endpoints for a store's courier candidates, a shift's roster and
 * each courier's daily rate. Each handler authenticates with require_staff and scopes every lookup
 * to the caller's store. Shift writes run in one transaction that requires an open shift before
 * checking the courier. Every write publishes DashboardUpdated for the store once its work
 * returns. Shift reads use read_transaction with require rather than require_open, so closed
 * shifts stay readable. Rates are kept as cents and pass through the money helpers on the way in
 * and out.
 */
#include "couriers/routes.h"

#include <algorithm>

#include "common/clock.h"
#include "common/ids.h"
#include "couriers/candidate_search.h"
#include "couriers/roster.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "money/cents.h"
#include "records/iso_time.h"
#include "records/query_params.h"
#include "records/request_fields.h"
#include "shifts/shift_repository.h"

namespace zumbra::couriers {
namespace {

using records::conflict;

// Thirty days in milliseconds is 2,592,000,000; candidates count only the shifts opened within
// that span.
constexpr std::int64_t kThirtyDaysMs = 30LL * 24 * 60 * 60 * 1000;

// A courier account of the caller's store; another store's courier is unknown here.
std::string require_store_courier(storage::Database& db, const std::string& store_id,
                                  const std::string& motoboy_id) {
  // A malformed id, another store's user and a user who is not a courier all end in the same 404.
  const auto row =
      is_record_id(motoboy_id)
          ? db.query_one(
                "SELECT name FROM users WHERE id = ? AND store_id = ? AND role = 'MOTOBOY'",
                {motoboy_id, store_id})
          : std::nullopt;
  if (!row) throw http::ApiError(404, "MOTOBOY_NOT_FOUND", "Motoboy não encontrado.");
  return row->text(0);
}

void require_on_roster(storage::Database& db, const std::string& shift_id,
                       const std::string& motoboy_id) {
  if (!is_scheduled(db, shift_id, motoboy_id)) {
    throw http::ApiError(404, "MOTOBOY_NOT_SCHEDULED", "Este motoboy não está na escala do turno.");
  }
}

// An absent amount binds SQL NULL, which clears the stored daily rate.
storage::SqlParam cents_param(const std::optional<std::int64_t>& cents) {
  if (cents) return *cents;
  return nullptr;
}

// Each write calls this after its transaction returns, so a rolled-back change is never announced.
void publish(const records::DispatchDeps& deps, const std::string& store_id) {
  deps.publisher.publish(store_id, realtime::Event::DashboardUpdated);
}

nlohmann::json daily_rates(storage::Database& db, const std::string& store_id,
                           const std::string& shift_id) {
  // Read once; every row repeats the store default beside the courier's own rate, in roster order.
  const auto store_default =
      db.query_one("SELECT default_daily_rate_cents FROM stores WHERE id = ?", {store_id});
  nlohmann::json list = nlohmann::json::array();
  for (const auto& row :
       db.query("SELECT sc.motoboy_id, u.name, sc.daily_rate_cents FROM shift_couriers sc"
                " JOIN users u ON u.id = sc.motoboy_id WHERE sc.shift_id = ?"
                " ORDER BY sc.scheduled_at, u.name",
                {shift_id})) {
    list.push_back(
        {{"motoboyId", row.text(0)},
         {"name", row.text(1)},
         {"dailyRate", money::reais_or_null(row.optional_integer(2))},
         {"storeDefaultDailyRate", money::reais_or_null(store_default->optional_integer(0))}});
  }
  return list;
}

}  // namespace

void register_courier_routes(http::Router& router, const records::DispatchDeps& deps) {
  router.patch("/store/me/ask-daily-rate", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const bool ask =
        records::required_bool(http::parse_json_object(context.request), "askDailyRateOnSchedule");
    // The flag is stored as 0 or 1 and applies to the caller's store only.
    deps.db.execute("UPDATE stores SET ask_daily_rate_on_schedule = ? WHERE id = ?",
                    {std::int64_t{ask}, caller.store_id});
    publish(deps, caller.store_id);
    return http::json_response(200, {{"askDailyRateOnSchedule", ask}});
  });

  router.get("/motoboy/schedule-candidates", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string search = records::query_param(context.request.query, "q").value_or("");
    // The length is counted in UTF-8 characters, so a 100-letter accented search is accepted even
    // though it takes more bytes.
    if (records::utf8_length(search) > 100) {
      throw records::bad_request("SEARCH_TOO_LONG", "A busca aceita no máximo 100 caracteres.");
    }
    int limit = 10;
    if (const auto text = records::query_param(context.request.query, "limit")) {
      try {
        // Out-of-range numbers are clamped, so limit=0 gives 1 and limit=200 gives 50. stoi also
        // reads a leading number, so "7x" gives 7, while "abc" or an overflowing value throws and
        // becomes INVALID_LIMIT.
        limit = std::clamp(std::stoi(*text), 1, 50);
      } catch (const std::exception&) {
        throw records::bad_request("INVALID_LIMIT", "O limite da busca deve ser um número.");
      }
    }
    const std::int64_t since = now_epoch_ms() - kThirtyDaysMs;
    nlohmann::json list = nlohmann::json::array();
    // Every active courier of the store is read, and the search is applied in C++ afterwards;
    // COALESCE counts a courier with no profile row as active.
    for (const auto& row : deps.db.query(
             "SELECT u.id, u.name, cp.phone, cp.public_id,"
             " (SELECT COUNT(*) FROM shift_couriers sc JOIN shifts s ON s.id = sc.shift_id"
             "   WHERE sc.motoboy_id = u.id AND s.opened_at >= ?),"
             " (SELECT MAX(sc.scheduled_at) FROM shift_couriers sc WHERE sc.motoboy_id = u.id),"
             " (SELECT COUNT(*) FROM shift_couriers sc JOIN shifts s ON s.id = sc.shift_id"
             "   WHERE sc.motoboy_id = u.id AND s.status = 'OPEN')"
             " FROM users u LEFT JOIN courier_profiles cp ON cp.user_id = u.id"
             " WHERE u.store_id = ? AND u.role = 'MOTOBOY' AND COALESCE(cp.active, 1) = 1",
             {since, caller.store_id})) {
      // matches_search receives the name, phone and public id, and the last two may be null.
      if (!matches_search(search, row.text(1), row.optional_text(2), row.optional_text(3))) {
        continue;
      }
      // A missing phone becomes an empty string, while a missing public id stays null.
      list.push_back(
          {{"id", row.text(0)},
           {"name", row.text(1)},
           {"phone", row.is_null(2) ? "" : row.text(2)},
           {"publicId", row.is_null(3) ? nlohmann::json(nullptr) : nlohmann::json(row.text(3))},
           {"timesScheduled30d", row.integer(4)},
           {"lastScheduledAt", records::iso_or_null(row.optional_integer(5))},
           {"inOpenShift", row.integer(6) > 0}});
    }
    // The couriers the store calls most come first.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      // Counts are compared as JSON values first; equal counts fall back to folded names, and
      // stable_sort keeps query order when both tie.
      if (a["timesScheduled30d"] != b["timesScheduled30d"]) {
        return a["timesScheduled30d"].template get<std::int64_t>() >
               b["timesScheduled30d"].template get<std::int64_t>();
      }
      return fold_text(a["name"].template get<std::string>()) <
             fold_text(b["name"].template get<std::string>());
    });
    // The limit is applied only after sorting, so the best-ranked matches survive; with limit 10
    // and 25 matches, the entries from index 10 onward are erased.
    if (list.size() > static_cast<std::size_t>(limit)) list.erase(list.begin() + limit, list.end());
    return http::json_response(200, list);
  });

  router.get("/shift/{shiftId}/motoboys", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    // require rather than require_open is used, so a closed shift's roster is still readable.
    const nlohmann::json answer = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return shift_roster(deps.db, shift.id);
    });
    return http::json_response(200, answer);
  });

  router.post("/shift/{shiftId}/motoboy", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const std::string motoboy_id = http::required_string(body, "motoboyId");
    // The body is parsed and the rate validated before the transaction, so a malformed request
    // touches no table.
    const auto rate = money::optional_amount(body, "dailyRate", money::Sign::kNonNegative);
    deps.db.transaction([&] {
      const auto shift = shifts::ShiftRepository(deps.db).require_open(
          caller.store_id, context.params.at("shiftId"));
      require_store_courier(deps.db, caller.store_id, motoboy_id);
      // Only an explicitly inactive profile matches; a courier with no profile row may be
      // scheduled.
      const auto active = deps.db.query_one(
          "SELECT active FROM courier_profiles WHERE user_id = ? AND active = 0", {motoboy_id});
      if (active) {
        throw conflict("MOTOBOY_INACTIVE", "Este motoboy está desativado e não pode ser escalado.");
      }
      if (is_scheduled(deps.db, shift.id, motoboy_id)) {
        throw conflict("MOTOBOY_ALREADY_SCHEDULED", "Este motoboy já está na escala do turno.");
      }
      // scheduled_at sets this courier's place in the roster and daily-rate lists, which both
      // order by it.
      deps.db.execute(
          "INSERT INTO shift_couriers (shift_id, motoboy_id, daily_rate_cents, scheduled_at)"
          " VALUES (?, ?, ?, ?)",
          {shift.id, motoboy_id, cents_param(rate), now_epoch_ms()});
    });
    publish(deps, caller.store_id);
    return http::json_response(
        201, {{"motoboyId", motoboy_id}, {"dailyRate", money::reais_or_null(rate)}});
  });

  router.del("/shift/{shiftId}/motoboy/{motoboyId}", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string& motoboy_id = context.params.at("motoboyId");
    // Checks run in order: open shift, store courier, roster entry, then the removal block. The
    // first check to fail ends the request, and nothing is deleted.
    deps.db.transaction([&] {
      const auto shift = shifts::ShiftRepository(deps.db).require_open(
          caller.store_id, context.params.at("shiftId"));
      require_store_courier(deps.db, caller.store_id, motoboy_id);
      require_on_roster(deps.db, shift.id, motoboy_id);
      // The counts and reasons are the same ones the roster list reports as removable and
      // removalBlockedReason.
      if (const auto block = roster_removal_block(deps.db, shift.id, motoboy_id)) {
        throw conflict(block->code, block->reason);
      }
      deps.db.execute("DELETE FROM shift_couriers WHERE shift_id = ? AND motoboy_id = ?",
                      {shift.id, motoboy_id});
    });
    publish(deps, caller.store_id);
    return http::no_content();
  });

  router.get("/shift/{shiftId}/daily-rates", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json answer = deps.db.read_transaction([&] {
      const auto shift =
          shifts::ShiftRepository(deps.db).require(caller.store_id, context.params.at("shiftId"));
      return daily_rates(deps.db, caller.store_id, shift.id);
    });
    return http::json_response(200, answer);
  });

  router.get("/shift/motoboy/{motoboyId}/daily-rate-suggestion", [&deps](const http::RequestContext&
                                                                             context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string& motoboy_id = context.params.at("motoboyId");
    // The suggestion is the courier's most recently scheduled non-null rate in this store, else
    // the store default, else null, and source says which one was used.
    const nlohmann::json answer = deps.db.read_transaction([&] {
      require_store_courier(deps.db, caller.store_id, motoboy_id);
      // Joining shifts limits the history to this store's shifts; ordering by scheduled_at DESC
      // picks the latest scheduling, not the latest shift opening.
      const auto last = deps.db.query_one(
          "SELECT sc.daily_rate_cents FROM shift_couriers sc"
          " JOIN shifts s ON s.id = sc.shift_id"
          " WHERE sc.motoboy_id = ? AND s.store_id = ? AND sc.daily_rate_cents IS NOT"
          " NULL ORDER BY sc.scheduled_at DESC LIMIT 1",
          {motoboy_id, caller.store_id});
      if (last) {
        return nlohmann::json{{"dailyRate", money::reais(last->integer(0))}, {"source", "last"}};
      }
      const auto store = deps.db.query_one(
          "SELECT default_daily_rate_cents FROM stores WHERE id = ?", {caller.store_id});
      if (store && !store->is_null(0)) {
        return nlohmann::json{{"dailyRate", money::reais(store->integer(0))},
                              {"source", "store_default"}};
      }
      return nlohmann::json{{"dailyRate", nullptr}, {"source", "none"}};
    });
    return http::json_response(200, answer);
  });

  router.patch("/shift/{shiftId}/motoboy/{motoboyId}/daily-rate", [&deps](
                                                                      const http::RequestContext&
                                                                          context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const std::string& motoboy_id = context.params.at("motoboyId");
    // A rate is always given here (0 when there is none): clearing it would bring
    // the closing's rate question back.
    const std::int64_t rate = money::required_amount(http::parse_json_object(context.request),
                                                     "dailyRate", money::Sign::kNonNegative);
    deps.db.transaction([&] {
      const auto shift = shifts::ShiftRepository(deps.db).require_open(
          caller.store_id, context.params.at("shiftId"));
      require_store_courier(deps.db, caller.store_id, motoboy_id);
      require_on_roster(deps.db, shift.id, motoboy_id);
      // Storing 0 keeps the column non-null, unlike the bulk route, where an absent dailyRate
      // stores NULL.
      deps.db.execute(
          "UPDATE shift_couriers SET daily_rate_cents = ? WHERE shift_id = ? AND"
          " motoboy_id = ?",
          {rate, shift.id, motoboy_id});
    });
    publish(deps, caller.store_id);
    return http::json_response(200, {{"motoboyId", motoboy_id}, {"dailyRate", money::reais(rate)}});
  });

  router.patch("/shift/{shiftId}/daily-rates", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto rates = body.find("rates");
    if (rates == body.end() || !rates->is_array()) {
      throw records::bad_request("INVALID_FIELD",
                                 "O campo \"rates\" deve ser uma lista de diárias.");
    }
    // The whole list is validated before any write, so one malformed entry rejects the request
    // with nothing changed.
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> wanted;
    for (const auto& entry : *rates) {
      if (!entry.is_object()) {
        throw records::bad_request("INVALID_FIELD", "Cada diária deve ter motoboy e valor.");
      }
      wanted.emplace_back(http::required_string(entry, "motoboyId"),
                          money::optional_amount(entry, "dailyRate", money::Sign::kNonNegative));
    }
    // Updates run in list order inside one transaction. Any unknown or unscheduled courier rolls
    // back every earlier update, and a courier named twice keeps his last rate.
    nlohmann::json result = deps.db.transaction([&] {
      const auto shift = shifts::ShiftRepository(deps.db).require_open(
          caller.store_id, context.params.at("shiftId"));
      for (const auto& [motoboy_id, rate] : wanted) {
        require_store_courier(deps.db, caller.store_id, motoboy_id);
        require_on_roster(deps.db, shift.id, motoboy_id);
        deps.db.execute(
            "UPDATE shift_couriers SET daily_rate_cents = ? WHERE shift_id = ? AND motoboy_id = ?",
            {cents_param(rate), shift.id, motoboy_id});
      }
      // The response is the shift's full rate list read in the same transaction, so it reflects
      // these updates.
      return daily_rates(deps.db, caller.store_id, shift.id);
    });
    publish(deps, caller.store_id);
    return http::json_response(200, result);
  });
}

}  // namespace zumbra::couriers
