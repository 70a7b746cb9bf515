#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orders/order_status.h"
#include "storage/database.h"

namespace zumbra::orders {

// The parts of an order that the service's decisions look at.
struct OrderState {
  std::string id;
  std::optional<std::string> shift_id;
  OrderStatus status = OrderStatus::kPending;
  std::string source;
  std::string fulfillment;
  std::optional<std::string> group_id;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::int64_t> amount_to_collect_cents;
  std::optional<std::string> route_id;  // its route while that route is not done or undone
  std::optional<std::string> route_status;
  std::optional<std::string> route_motoboy_id;
};

// Another store's order is as unknown as a missing one: both answer 404.
std::optional<OrderState> load_order_state(storage::Database& db, const std::string& store_id,
                                           const std::string& order_id);
OrderState require_order_state(storage::Database& db, const std::string& store_id,
                               const std::string& order_id);

// 409 unless the order belongs to a shift that is still open.
void require_open_shift_order(storage::Database& db, const OrderState& order);

// 409 with the sentence for a move the order's status does not allow.
void require_transition(const OrderState& order, OrderStatus to);

// 409 while the order is out on a failed delivery, waiting for the courier to bring it back.
void require_no_open_problem(storage::Database& db, const std::string& order_id);

}  // namespace zumbra::orders
