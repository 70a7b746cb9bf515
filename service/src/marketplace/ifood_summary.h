#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What became of each order the marketplace sent on one day. Plain functions, no storage.
namespace zumbra::marketplace {

enum class Outcome {
  kDelivered,
  kDispatchedByGestor,
  kCancelled,
  kExpired,
  kOpen,
  kDiscarded,
  kConcludedInIfood,
  kPickedUp,
};

inline constexpr std::array kAllOutcomes = {Outcome::kDelivered,
                                            Outcome::kDispatchedByGestor,
                                            Outcome::kCancelled,
                                            Outcome::kExpired,
                                            Outcome::kOpen,
                                            Outcome::kDiscarded,
                                            Outcome::kConcludedInIfood,
                                            Outcome::kPickedUp};

std::string_view outcome_key(Outcome outcome);

// Where the service has a marketplace order: the states of marketplace_orders.state.
enum class IntakeState { kHeld, kInShift, kDiscarded, kExpired, kCancelled, kConcluded };

std::optional<IntakeState> parse_intake_state(std::string_view name);

// What is known of one marketplace order; the order_* fields only once it is in a shift.
struct OutcomeFacts {
  IntakeState state = IntakeState::kHeld;
  std::string fulfillment = "OWN_DELIVERY";
  std::optional<std::string> order_status;
  bool dispatched_by_gestor = false;
  bool concluded_in_ifood = false;
};

Outcome outcome_of(const OutcomeFacts& facts);

struct SummaryOrder {
  std::optional<std::string> display_id;
  std::int64_t received_at = 0;
  std::optional<std::string> store_name;
  std::string fulfillment;
  Outcome outcome = Outcome::kOpen;
};

// The day's summary record from its orders, given in the order they reached the service: counts
// by outcome (every key present), one row per iFood store (by name, unnamed last) and the list.
nlohmann::json day_summary(const std::string& date, const std::vector<SummaryOrder>& orders);

}  // namespace zumbra::marketplace
