/*
 * Turns what is known of marketplace orders into one Outcome each and builds the day's summary as
 * JSON, with no storage of its own. outcome_of chooses an outcome from the intake state and, for
 * orders in a shift, from the shift order's status and flags. outcome_key gives each outcome the
 * name used in the JSON. day_summary counts the given orders by outcome and, per store, by
 * fulfillment, and lists every order with its outcome.
 */
#include "marketplace/ifood_summary.h"

#include <map>

#include "records/iso_time.h"

namespace zumbra::marketplace {
namespace {

// These are the only fulfillment keys a store row counts. An order with any other fulfillment
// still adds to the row's received count and to the order list.
constexpr std::array<std::string_view, 3> kFulfillments = {"OWN_DELIVERY", "PICKUP",
                                                           "IFOOD_DELIVERY"};

nlohmann::json zero_by_fulfillment() {
  nlohmann::json counts = nlohmann::json::object();
  for (std::string_view kind : kFulfillments) counts[std::string(kind)] = 0;
  return counts;
}

bool is_pickup(const std::string& fulfillment) {
  return fulfillment == "PICKUP";
}

}  // namespace

std::string_view outcome_key(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDelivered:
      return "DELIVERED";
    case Outcome::kDispatchedByGestor:
      return "DISPATCHED_BY_GESTOR";
    case Outcome::kCancelled:
      return "CANCELLED";
    case Outcome::kExpired:
      return "EXPIRED";
    case Outcome::kOpen:
      return "OPEN";
    case Outcome::kDiscarded:
      return "DISCARDED";
    case Outcome::kConcludedInIfood:
      return "CONCLUDED_IN_IFOOD";
    case Outcome::kPickedUp:
      return "PICKED_UP";
  }
  // Reached only for a value outside the named enumerators, which is reported as OPEN.
  return "OPEN";
}

// Unknown names give nullopt. read_intake turns that into HELD.
std::optional<IntakeState> parse_intake_state(std::string_view name) {
  if (name == "HELD") return IntakeState::kHeld;
  if (name == "IN_SHIFT") return IntakeState::kInShift;
  if (name == "DISCARDED") return IntakeState::kDiscarded;
  if (name == "EXPIRED") return IntakeState::kExpired;
  if (name == "CANCELLED") return IntakeState::kCancelled;
  if (name == "CONCLUDED") return IntakeState::kConcluded;
  return std::nullopt;
}

Outcome outcome_of(const OutcomeFacts& facts) {
  // One choice serves both a CONCLUDED intake and an in-shift order concluded in iFood: PICKUP
  // orders become PICKED_UP, all others CONCLUDED_IN_IFOOD.
  const Outcome concluded =
      is_pickup(facts.fulfillment) ? Outcome::kPickedUp : Outcome::kConcludedInIfood;
  switch (facts.state) {
    case IntakeState::kHeld:
      return Outcome::kOpen;
    case IntakeState::kDiscarded:
      return Outcome::kDiscarded;
    case IntakeState::kExpired:
      return Outcome::kExpired;
    case IntakeState::kCancelled:
      return Outcome::kCancelled;
    case IntakeState::kConcluded:
      return concluded;
    case IntakeState::kInShift:
      break;
  }
  // Order status exists only once the order is in a shift. A missing status counts as PENDING,
  // which matches none of the checks below. The checks rank as follows: cancelled beats dispatched
  // by gestor, which beats delivered. For example, DELIVERED with dispatched_by_gestor set gives
  // DISPATCHED_BY_GESTOR.
  const std::string status = facts.order_status.value_or("PENDING");
  if (status == "CANCELLED") return Outcome::kCancelled;
  // Sent out from the merchant app, the console never saw the trip, whatever came after.
  if (facts.dispatched_by_gestor) return Outcome::kDispatchedByGestor;
  if (status == "DELIVERED") {
    return is_pickup(facts.fulfillment) ? Outcome::kPickedUp : Outcome::kDelivered;
  }
  if (facts.concluded_in_ifood) return concluded;
  return Outcome::kOpen;
}

nlohmann::json day_summary(const std::string& date, const std::vector<SummaryOrder>& orders) {
  nlohmann::json by_outcome = nlohmann::json::object();
  // Every outcome key starts at zero, so the record carries all eight keys even on an empty day.
  for (Outcome outcome : kAllOutcomes) by_outcome[std::string(outcome_key(outcome))] = 0;

  struct StoreRow {
    nlohmann::json by_fulfillment = zero_by_fulfillment();
    int received = 0;
  };
  // The std::map lists named stores by name in byte order. Orders with no store name collect in a
  // separate row that is added last.
  std::map<std::string, StoreRow> named;
  std::optional<StoreRow> unnamed;

  nlohmann::json list = nlohmann::json::array();
  for (const SummaryOrder& order : orders) {
    const std::string key(outcome_key(order.outcome));
    by_outcome[key] = by_outcome[key].get<int>() + 1;
    StoreRow& row =
        order.store_name ? named[*order.store_name] : (unnamed ? *unnamed : unnamed.emplace());
    if (row.by_fulfillment.contains(order.fulfillment)) {
      row.by_fulfillment[order.fulfillment] = row.by_fulfillment[order.fulfillment].get<int>() + 1;
    }
    ++row.received;
    list.push_back({{"displayId", order.display_id ? nlohmann::json(*order.display_id) : nullptr},
                    {"receivedAt", records::iso_utc(order.received_at)},
                    {"storeName", order.store_name ? nlohmann::json(*order.store_name) : nullptr},
                    {"fulfillment", order.fulfillment},
                    {"outcome", key}});
  }

  nlohmann::json by_store = nlohmann::json::array();
  const auto add_row = [&](const nlohmann::json& name, const StoreRow& row) {
    by_store.push_back(
        {{"storeName", name}, {"byFulfillment", row.by_fulfillment}, {"received", row.received}});
  };
  for (const auto& [name, row] : named) add_row(name, row);
  if (unnamed) add_row(nullptr, *unnamed);

  // received is the size of the whole input, including orders whose fulfillment is not among the
  // counted keys.
  return {{"date", date},
          {"received", orders.size()},
          {"byOutcome", by_outcome},
          {"byStore", by_store},
          {"orders", list}};
}

}  // namespace zumbra::marketplace
