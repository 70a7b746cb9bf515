#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/held_rules.h"
#include "marketplace/ifood_summary.h"
#include "storage/database.h"

namespace zumbra::marketplace {

// One row of marketplace_orders: an order the marketplace sent and where the service has it.
struct IntakeRecord {
  std::string id;
  std::string store_id;
  std::string external_id;
  std::optional<std::string> merchant_name;
  std::optional<std::string> display_id;
  std::string fulfillment;
  std::string street_name;
  std::string street_number;
  std::optional<std::string> complement;
  std::string neighborhood;
  std::optional<std::string> postal_code;
  std::optional<std::string> reference;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> customer_name;
  std::optional<std::string> customer_phone;
  std::optional<std::int64_t> amount_to_collect_cents;
  std::optional<std::string> payment_method;
  std::optional<std::int64_t> change_for_cents;
  bool has_drink = false;
  std::optional<std::string> delivery_code;
  bool is_test = false;
  std::int64_t created_at = 0;
  std::int64_t received_at = 0;
  std::optional<std::int64_t> delivery_due_at;
  std::optional<std::int64_t> scheduled_delivery_at;
  std::optional<std::int64_t> release_at;
  std::optional<std::int64_t> confirmed_at;
  std::optional<std::int64_t> cancellation_requested_at;
  std::optional<HeldReason> held_reason;
  IntakeState state = IntakeState::kHeld;
  std::optional<std::string> order_id;  // the shift order it became
};

std::string_view intake_state_name(IntakeState state);

// Another store's record is as unknown as a missing one.
std::optional<IntakeRecord> find_intake(storage::Database& db, const std::string& store_id,
                                        const std::string& id);
std::optional<IntakeRecord> find_intake_by_external_id(storage::Database& db,
                                                       const std::string& store_id,
                                                       const std::string& external_id);
// The store's orders still held, oldest arrival first.
std::vector<IntakeRecord> held_intakes(storage::Database& db, const std::string& store_id);
// 404 with a pt-BR sentence when the store has no such held order.
IntakeRecord require_intake(storage::Database& db, const std::string& store_id,
                            const std::string& id);

// Moves a record from one state to another only if it is still in the first: false when another
// request or instance got there first. Leaving for anywhere but the shift drops the customer's
// data.
bool claim_intake(storage::Database& db, const std::string& id, IntakeState from, IntakeState to,
                  std::int64_t now_ms);

}  // namespace zumbra::marketplace
