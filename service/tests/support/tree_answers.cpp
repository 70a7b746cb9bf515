/*
 * Builds nlohmann JSON trees for an order row, for routes with their stops, for a held marketplace
 * intake record and for a courier pay report, and dumps any tree to compact text. Small helpers
 * turn absent values into JSON null, epoch milliseconds into ISO-8601 UTC text with milliseconds,
 * and cents into reais as doubles. ColumnReader walks a storage row one column per call, so
 * order_tree must read its fields in exactly the SELECT order. routes_tree reuses order_tree from
 * column 2 of each stop row, and report_tree pairs each delivery with the outcome courier_totals
 * gives at the same index.
 */
#include "support/tree_answers.h"

#include <map>

#include <chrono>
#include <cstdio>

#include "marketplace/held_rules.h"

namespace zumbra::testing {
namespace {

// Absent text becomes JSON null, never an empty string.
nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Formats as YYYY-MM-DDTHH:MM:SS.mmmZ in UTC; floor<days> keeps instants before the epoch on the
// right day, so -1 ms floors to the previous day with 86'399'999 ms left over, giving
// 1969-12-31T23:59:59.999Z.
std::string iso_utc(std::int64_t epoch_ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds{epoch_ms}};
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  // With a millisecond duration, subseconds() counts milliseconds, so %03d prints exactly three
  // digits: 1'000 ms gives 1970-01-01T00:00:01.000Z.
  const hh_mm_ss time{instant - day};
  // 32 bytes hold the 24 characters of a four-digit-year instant plus the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<int>(time.subseconds().count()));
  return text;
}

nlohmann::json iso_or_null(const std::optional<std::int64_t>& epoch_ms) {
  return epoch_ms ? nlohmann::json(iso_utc(*epoch_ms)) : nlohmann::json(nullptr);
}

// Cents become reais as the nearest double: 1'250 gives 12.5 and 5 gives 0.05.
nlohmann::json reais(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

nlohmann::json reais_or_null(const std::optional<std::int64_t>& cents) {
  return cents ? reais(*cents) : nlohmann::json(nullptr);
}

// Walks a row's columns in SELECT order.
class ColumnReader {
 public:
  // start lets reading begin past leading columns, as routes_tree does for stop rows whose order
  // columns begin at 2.
  ColumnReader(const storage::Row& row, std::size_t start) : row_(row), next_(start) {}
  // Every accessor consumes exactly one column, so a skipped or extra call shifts every later
  // field onto the wrong column.
  const std::string& text() { return row_.text(next_++); }
  nlohmann::json text_or_null() {
    return zumbra::testing::text_or_null(row_.optional_text(next_++));
  }
  std::optional<std::string> optional_text() { return row_.optional_text(next_++); }
  nlohmann::json real_or_null() {
    const auto value = row_.optional_real(next_++);
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  }
  bool boolean() { return row_.boolean(next_++); }
  // instant reads epoch milliseconds and money reads cents; both turn a null column into JSON
  // null.
  nlohmann::json instant() { return iso_or_null(row_.optional_integer(next_++)); }
  nlohmann::json money() { return reais_or_null(row_.optional_integer(next_++)); }

 private:
  // Held by reference: the reader must not outlive the row it walks.
  const storage::Row& row_;
  std::size_t next_;
};

}  // namespace

// Reads fifty consecutive columns from first_column; the order of the calls below is the contract
// with the query that produced the row.
nlohmann::json order_tree(const storage::Row& row, std::size_t first_column) {
  ColumnReader c(row, first_column);
  nlohmann::json order;
  order["id"] = c.text();
  order["displayId"] = c.text_or_null();
  order["source"] = c.text();
  order["status"] = c.text();
  order["fulfillment"] = c.text();
  order["streetName"] = c.text();
  order["streetNumber"] = c.text();
  order["complement"] = c.text_or_null();
  order["neighborhood"] = c.text();
  order["postalCode"] = c.text_or_null();
  order["reference"] = c.text_or_null();
  order["latitude"] = c.real_or_null();
  order["longitude"] = c.real_or_null();
  order["coordinateSource"] = c.text_or_null();
  order["customerName"] = c.text_or_null();
  order["customerPhone"] = c.text_or_null();
  order["amountToCollect"] = c.money();
  order["paymentMethod"] = c.text_or_null();
  order["changeFor"] = c.money();
  order["hasDrink"] = c.boolean();
  order["priorityFlag"] = c.boolean();
  order["groupId"] = c.text_or_null();
  order["createdAt"] = c.instant();
  order["orderPlacedAt"] = c.instant();
  order["deliveryDueAt"] = c.instant();
  order["scheduledDeliveryAt"] = c.instant();
  order["ifoodConfirmedAt"] = c.instant();
  order["ifoodReadyAt"] = c.instant();
  order["ifoodConcludedAt"] = c.instant();
  order["dispatchedByGestor"] = c.boolean();
  order["deliveryMarkedByIfood"] = c.boolean();
  order["cancellationRequestedAt"] = c.instant();
  order["cancelDismissedAt"] = c.instant();
  order["cancelledFromMotoboyId"] = c.text_or_null();
  order["deliveredAt"] = c.instant();
  order["requiresCode"] = c.boolean();
  order["deliveryCodeVerifiedAt"] = c.instant();
  // Only whether the photo column is non-null reaches the tree; its content is never copied.
  order["hasDeliveryPhoto"] = c.optional_text().has_value();
  order["deliveryPhotoAt"] = c.instant();
  order["deliveryPhotoTakenAt"] = c.instant();
  order["collectedAt"] = c.instant();
  order["deliveryFee"] = c.money();
  order["feeWaived"] = c.boolean();
  order["feeSetManuallyAt"] = c.instant();
  order["externalOrderId"] = c.text_or_null();
  order["ifoodStoreName"] = c.text_or_null();
  // The last four columns describe a problem the order returned from; all four are read even when
  // there is none, so the column count stays fixed.
  const auto problem_id = c.optional_text();
  const auto reason = c.optional_text();
  const auto courier = c.optional_text();
  const bool problem_photo = c.optional_text().has_value();
  // returnedFrom exists only when the problem id is non-null; a null reason falls back to "OTHER"
  // and a null courier name to "Motoboy", while hasPhoto is just non-nullness.
  order["returnedFrom"] = problem_id ? nlohmann::json{{"reason", reason.value_or("OTHER")},
                                                      {"motoboyName", courier.value_or("Motoboy")},
                                                      {"problemId", *problem_id},
                                                      {"hasPhoto", problem_photo}}
                                     : nlohmann::json(nullptr);
  return order;
}

// Route rows carry id, status, dispatched and completed instants, then motoboy id, phone and name
// in columns 0 to 6; stop rows carry route id, position, then the order columns from 2.
nlohmann::json routes_tree(const routes::RouteRows& rows) {
  nlohmann::json routes = nlohmann::json::array();
  std::map<std::string, std::size_t> index;
  for (const auto& row : rows.routes) {
    nlohmann::json motoboy = nullptr;
    // A null motoboy id leaves motoboy null; otherwise a null phone becomes null and a null name
    // becomes an empty string.
    if (!row.is_null(4)) {
      motoboy = {{"id", row.text(4)},
                 {"phone", row.is_null(5) ? nlohmann::json(nullptr) : nlohmann::json(row.text(5))},
                 {"user", {{"name", row.is_null(6) ? "" : row.text(6)}}}};
    }
    // Maps each route id to its array slot so stops attach in a single pass; a repeated route id
    // maps to its last entry.
    index[row.text(0)] = routes.size();
    routes.push_back({{"id", row.text(0)},
                      {"status", row.text(1)},
                      {"motoboy", motoboy},
                      {"dispatchedAt", iso_or_null(row.optional_integer(2))},
                      {"completedAt", iso_or_null(row.optional_integer(3))},
                      {"routeOrders", nlohmann::json::array()}});
  }
  // Stops are appended in the order they arrive, so each route's routeOrders follows the stop
  // rows' order.
  for (const auto& row : rows.stops) {
    const auto it = index.find(row.text(0));
    // A stop whose route id matches no route row is dropped without error.
    if (it == index.end()) continue;
    routes[it->second]["routeOrders"].push_back(
        {{"order", order_tree(row, 2)},
         {"position", row.is_null(1) ? nlohmann::json(nullptr) : nlohmann::json(row.integer(1))}});
  }
  return routes;
}

// A record without a held reason is reported as kNoShift; needsDecision also depends on now_ms, so
// the same record can answer differently at different times.
nlohmann::json held_tree(const marketplace::IntakeRecord& r, std::int64_t now_ms) {
  const auto reason = r.held_reason.value_or(marketplace::HeldReason::kNoShift);
  return {
      {"id", r.id},
      {"ifoodOrderId", r.external_id},
      {"displayId", text_or_null(r.display_id)},
      {"streetName", r.street_name},
      {"streetNumber", r.street_number},
      {"neighborhood", r.neighborhood},
      {"reason", marketplace::reason_name(reason)},
      {"needsDecision", marketplace::needs_decision(reason, r.release_at, r.confirmed_at, now_ms)},
      {"receivedAt", iso_utc(r.received_at)},
      {"createdAt", iso_utc(r.created_at)},
      {"releaseAt", iso_or_null(r.release_at)},
      {"scheduledDeliveryAt", iso_or_null(r.scheduled_delivery_at)},
      {"fulfillment", r.fulfillment},
      {"ifoodConfirmedAt", iso_or_null(r.confirmed_at)},
      {"cancellationRequestedAt", iso_or_null(r.cancellation_requested_at)},
      {"isTest", r.is_test},
      {"ifoodStoreName", text_or_null(r.merchant_name)}};
}

// One entry per courier in input order; outcomes[i] is read for deliveries[i], so courier_totals
// must return at least one outcome per delivery line.
nlohmann::json report_tree(const std::vector<reports::CourierInput>& couriers, bool single_fee) {
  using namespace reports;
  nlohmann::json report = nlohmann::json::array();
  for (const CourierInput& courier : couriers) {
    const CourierTotals totals = courier_totals(courier, single_fee);
    nlohmann::json deliveries = nlohmann::json::array();
    for (std::size_t i = 0; i < courier.deliveries.size(); ++i) {
      const DeliveryLine& line = courier.deliveries[i];
      const DeliveryOutcome& outcome = totals.outcomes[i];
      deliveries.push_back(
          {{"orderId", line.order_id},
           {"displayId", line.display_id ? nlohmann::json(*line.display_id) : nullptr},
           {"streetName", line.street_name},
           {"streetNumber", line.street_number},
           {"neighborhood", line.neighborhood},
           {"fee", reais(outcome.fee_cents)},
           {"feeMissing", outcome.fee_missing},
           {"waived", outcome.waived},
           {"cancelled", line.cancelled},
           // A fee typed for an order whose group's first order pays the trip was not waived
           // by the store: the line names the group instead.
           {"feeSetByStore", line.fee_set_by_store && !outcome.carried_by_group},
           {"inTransit", line.in_transit},
           {"hasDeliveryPhoto", line.has_photo},
           {"deliveryPhotoAt", iso_or_null(line.photo_at_ms)},
           {"problemId", line.problem_id ? nlohmann::json(*line.problem_id) : nullptr}});
    }
    // Each adjustment lists its own amount in reais; adjustmentsTotal and total come from
    // courier_totals, not from summing here.
    nlohmann::json adjustments = nlohmann::json::array();
    for (const Adjustment& adjustment : courier.adjustments) {
      adjustments.push_back({{"id", adjustment.id},
                             {"note", adjustment.note},
                             {"amount", reais(adjustment.amount_cents)}});
    }
    report.push_back({{"motoboyId", courier.motoboy_id},
                      {"name", courier.name},
                      {"dailyRate", reais_or_null(courier.daily_rate_cents)},
                      {"totalIsPartial", totals.total_is_partial},
                      {"deliveries", deliveries},
                      {"deliveryTotal", reais(totals.delivery_total_cents)},
                      {"adjustments", adjustments},
                      {"adjustmentsTotal", reais(totals.adjustments_total_cents)},
                      {"missingFeeCount", totals.missing_fee_count},
                      {"inTransitCount", totals.in_transit_count},
                      {"total", reais(totals.total_cents)}});
  }
  return report;
}

// Indent -1 gives compact output with no whitespace, ensure_ascii false keeps non-ASCII as raw
// UTF-8, and the replace handler writes U+FFFD for invalid UTF-8 instead of throwing.
std::string tree_text(const nlohmann::json& tree) {
  return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zumbra::testing
