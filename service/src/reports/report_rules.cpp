#include "reports/report_rules.h"

#include <set>

namespace zumbra::reports {

CourierTotals courier_totals(const CourierInput& courier, bool single_fee_for_groups) {
  CourierTotals totals;
  std::set<std::string> groups_paid;
  for (const DeliveryLine& line : courier.deliveries) {
    DeliveryOutcome outcome;
    const bool shares_group_fee =
        single_fee_for_groups && line.group_id && !line.cancelled && !line.failed_delivery;
    const bool carried_by_group = shares_group_fee && groups_paid.count(*line.group_id) > 0;
    if (line.in_transit) ++totals.in_transit_count;
    if (line.waived || carried_by_group || !line.fee_paid) {
      outcome.waived = line.waived || carried_by_group;
    } else if (!line.fee_cents) {
      outcome.fee_missing = true;
      ++totals.missing_fee_count;
    } else {
      outcome.fee_cents = *line.fee_cents;
      if (shares_group_fee) groups_paid.insert(*line.group_id);
    }
    totals.delivery_total_cents += outcome.fee_cents;
    totals.outcomes.push_back(outcome);
  }
  for (const Adjustment& adjustment : courier.adjustments) {
    totals.adjustments_total_cents += adjustment.amount_cents;
  }
  totals.total_is_partial = !courier.daily_rate_cents || totals.missing_fee_count > 0;
  totals.total_cents = totals.delivery_total_cents + courier.daily_rate_cents.value_or(0) +
                       totals.adjustments_total_cents;
  return totals;
}

}  // namespace zumbra::reports
