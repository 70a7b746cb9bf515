#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zumbra::reports {

// One order a courier took out, as the money rules see it.
struct DeliveryLine {
  std::string order_id;
  std::optional<std::string> display_id;
  std::string street_name;
  std::string street_number;
  std::string neighborhood;
  std::optional<std::string> group_id;
  std::optional<std::int64_t> fee_cents;  // nothing: never informed
  bool waived = false;
  bool cancelled = false;
  // A cancelled trip or a failed delivery is paid unless the store decided not to pay it.
  bool fee_paid = true;
  bool failed_delivery = false;  // a delivery problem: the trip, not the order, is paid
  std::optional<std::string> problem_id;
  bool fee_set_by_store = false;
  bool in_transit = false;
  bool has_photo = false;
  std::optional<std::int64_t> photo_at_ms;
};

struct Adjustment {
  std::string id;
  std::string note;
  std::int64_t amount_cents = 0;
};

struct CourierInput {
  std::string motoboy_id;
  std::string name;
  std::optional<std::int64_t> daily_rate_cents;
  std::vector<DeliveryLine> deliveries;  // in the order they were made
  std::vector<Adjustment> adjustments;
};

struct DeliveryOutcome {
  std::int64_t fee_cents = 0;  // what the courier earns for it
  bool fee_missing = false;
  bool waived = false;
};

struct CourierTotals {
  std::vector<DeliveryOutcome> outcomes;  // one per delivery, same order
  std::int64_t delivery_total_cents = 0;
  std::int64_t adjustments_total_cents = 0;
  int missing_fee_count = 0;
  int in_transit_count = 0;
  bool total_is_partial = false;
  std::int64_t total_cents = 0;
};

// The courier's pay: fees of his deliveries (a waived fee, a cancelled trip the store chose not
// to pay and, with one fee per group, every member of a group but its first earn nothing; a fee
// never informed is left out and makes the total partial), plus the daily rate, plus adjustments.
CourierTotals courier_totals(const CourierInput& courier, bool single_fee_for_groups);

}  // namespace zumbra::reports
