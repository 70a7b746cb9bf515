/*
 * Turns a courier's delivery lines into pay. courier_totals walks the deliveries in order and
 * gives each one an outcome. A failed delivery's fee comes from failed_trip_fee over the orders on
 * that trip. With one fee per group, only the first line of a group that actually earns is paid.
 */
#include "reports/report_rules.h"

#include <set>

namespace zumbra::reports {

TripFee failed_trip_fee(const std::vector<TripOrder>& orders, bool single_fee_for_groups) {
  TripFee trip;
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < orders.size(); ++i) {
    // A waived order adds nothing and is never reported as missing.
    if (orders[i].waived) continue;
    if (orders[i].fee_cents) {
      sum += *orders[i].fee_cents;
    } else {
      trip.missing.push_back(i);
    }
    // With one fee per group the loop stops at the first order not waived. For orders [waived,
    // 500, 300] the trip pays 500; without that rule it pays 800.
    if (single_fee_for_groups) break;
  }
  // A single missing fee leaves fee_cents empty, even when other fees were summed.
  if (trip.missing.empty()) trip.fee_cents = sum;
  return trip;
}

CourierTotals courier_totals(const CourierInput& courier, bool single_fee_for_groups) {
  CourierTotals totals;
  std::set<std::string> groups_paid;
  for (const DeliveryLine& line : courier.deliveries) {
    DeliveryOutcome outcome;
    // Cancelled and failed lines never share their group's fee and never mark the group as paid.
    const bool shares_group_fee =
        single_fee_for_groups && line.group_id && !line.cancelled && !line.failed_delivery;
    // A group is marked paid only when a line earns a fee. If its first member is waived or has no
    // fee, the next member pays the trip.
    const bool carried_by_group = shares_group_fee && groups_paid.count(*line.group_id) > 0;
    if (line.in_transit) ++totals.in_transit_count;
    const std::optional<std::int64_t> fee =
        line.failed_delivery ? failed_trip_fee(line.trip_orders, single_fee_for_groups).fee_cents
                             : line.fee_cents;
    // A line the store chose not to pay earns 0. It is shown as waived only if also waived or
    // carried by its group, and is never counted as missing.
    if (line.waived || carried_by_group || !line.fee_paid) {
      outcome.waived = line.waived || carried_by_group;
      outcome.carried_by_group = carried_by_group && !line.waived;
    } else if (!fee) {
      outcome.fee_missing = true;
      ++totals.missing_fee_count;
    } else {
      outcome.fee_cents = *fee;
      if (shares_group_fee) groups_paid.insert(*line.group_id);
    }
    totals.delivery_total_cents += outcome.fee_cents;
    totals.outcomes.push_back(outcome);
  }
  for (const Adjustment& adjustment : courier.adjustments) {
    totals.adjustments_total_cents += adjustment.amount_cents;
  }
  // The total is partial when there is no daily rate or any fee is missing; a missing daily rate
  // then adds 0.
  totals.total_is_partial = !courier.daily_rate_cents || totals.missing_fee_count > 0;
  totals.total_cents = totals.delivery_total_cents + courier.daily_rate_cents.value_or(0) +
                       totals.adjustments_total_cents;
  return totals;
}

}  // namespace zumbra::reports
