/*
 * Serves a staff-only GET that summarises the store's marketplace orders per local day between two
 * dates, both included. The dates become local-day starts in the store's time zone and are
 * checked. The orders received in that span are then joined with their shift orders, reduced by
 * summary_order and grouped by local date. Every day of the range gets an entry from day_summary,
 * even a day without orders.
 */
#include <map>

#include "http/api_error.h"
#include "http/json_body.h"
#include "marketplace/ifood_summary.h"
#include "marketplace/routes.h"
#include "records/query_params.h"
#include "records/request_fields.h"
#include "shifts/local_day.h"

namespace zumbra::marketplace {
namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kMaxDays = 31;

// Column positions follow the route's SELECT: 0–4 come from the marketplace order and 5–8 from the
// joined shift order, which are all null when no shift order is linked.
SummaryOrder summary_order(const storage::Row& row) {
  OutcomeFacts facts;
  // A state text that does not parse is read as kHeld.
  facts.state = parse_intake_state(row.text(4)).value_or(IntakeState::kHeld);
  // A shift order's own fulfilment wins: the customer may have come to the counter after all.
  facts.fulfillment = row.optional_text(6).value_or(row.text(3));
  facts.order_status = row.optional_text(5);
  // Without a shift order the column is null and counts as not dispatched by the gestor.
  facts.dispatched_by_gestor = !row.is_null(7) && row.boolean(7);
  // Concluded means the conclusion timestamp is set, whatever its value.
  facts.concluded_in_ifood = !row.is_null(8);
  return {row.optional_text(0), row.integer(1), row.optional_text(2), facts.fulfillment,
          outcome_of(facts)};
}

}  // namespace

void register_summary_route(http::Router& router, const records::DispatchDeps& deps) {
  router.get("/order/ifood-summary", [&deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const auto store = deps.stores.find(caller.store_id);
    if (!store) throw http::not_found_error();
    const std::string& query = context.request.query;
    const auto from = shifts::local_day_start_ms(records::query_param(query, "from").value_or(""),
                                                 store->time_zone);
    const auto to = shifts::local_day_start_ms(records::query_param(query, "to").value_or(""),
                                               store->time_zone);
    // Either date failing to parse aborts with INVALID_DATE before any query.
    if (!from || !to) {
      throw records::bad_request("INVALID_DATE",
                                 "Informe as datas inicial e final no formato AAAA-MM-DD.");
    }
    if (*to < *from) {
      throw records::bad_request("INVALID_DATE",
                                 "A data final deve ser igual ou posterior à inicial.");
    }
    // The difference counts whole days between the two starts, so the 1st to the 31st gives 30 and
    // passes (31 days listed), while the 1st to the 1st of the next 31-day month gives 31 and is
    // rejected.
    if ((*to - *from) / kDayMs >= kMaxDays) {
      throw records::bad_request("PERIOD_TOO_LONG", "Escolha um período de no máximo " +
                                                        std::to_string(kMaxDays) + " dias.");
    }

    std::map<std::string, std::vector<SummaryOrder>> by_day;
    // The upper bound is the start of `to` plus one day, so the whole last day is included;
    // ordering by time then id keeps each day's list chronological.
    for (const auto& row : deps.db.query(
             "SELECT m.display_id, m.received_at, m.merchant_name, m.fulfillment, m.state,"
             " o.status, o.fulfillment, o.dispatched_by_gestor, o.ifood_concluded_at"
             " FROM marketplace_orders m LEFT JOIN orders o ON o.id = m.order_id"
             " WHERE m.store_id = ? AND m.received_at >= ? AND m.received_at < ?"
             " ORDER BY m.received_at, m.id",
             {caller.store_id, *from, *to + kDayMs})) {
      SummaryOrder order = summary_order(row);
      // Orders are grouped by the local date of their receipt, not by UTC day.
      by_day[shifts::local_date(order.received_at, store->time_zone)].push_back(std::move(order));
    }
    nlohmann::json days = nlohmann::json::array();
    for (std::int64_t day = *from; day <= *to; day += kDayMs) {
      const std::string date = shifts::local_date(day, store->time_zone);
      // operator[] creates an empty list for a day with no orders, so day_summary still gets
      // called for it.
      days.push_back(day_summary(date, by_day[date]));
    }
    return http::json_response(200, days);
  });
}

}  // namespace zumbra::marketplace
