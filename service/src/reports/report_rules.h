#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zumbra::reports {

// One order a courier took out, as the money rules see it.
// One order carried on a failed trip.
struct TripOrder {
  std::string order_id;
  std::optional<std::int64_t> fee_cents;  // nothing: never informed
  bool waived = false;
};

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
  std::vector<TripOrder> trip_orders;  // a failed delivery's orders, oldest first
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
  // Waived because another order of its group already pays the trip, not by the store.
  bool carried_by_group = false;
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

// What a failed trip pays: the fees of the orders it carried (they are one group), a waived one
// counting as nothing; with one fee per group only the first order not waived counts, as when
// the trip succeeds. Nothing while a fee that counts was never informed; `missing` names those
// orders (indexes into `orders`).
struct TripFee {
  std::optional<std::int64_t> fee_cents;
  std::vector<std::size_t> missing;
};
TripFee failed_trip_fee(const std::vector<TripOrder>& orders, bool single_fee_for_groups);

// The courier's pay: fees of his deliveries (a waived fee, a cancelled trip the store chose not
// to pay and, with one fee per group, every member of a group but its first earn nothing; a fee
// never informed is left out and makes the total partial), plus the daily rate, plus adjustments.
CourierTotals courier_totals(const CourierInput& courier, bool single_fee_for_groups);

}  // namespace zumbra::reports
