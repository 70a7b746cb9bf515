#pragma once

#include <optional>
#include <string_view>

namespace zumbra::orders {

enum class OrderStatus { kPending, kAssigned, kDispatched, kDelivered, kCancelled };

std::string_view status_name(OrderStatus status);
std::optional<OrderStatus> parse_status(std::string_view name);

bool is_final(OrderStatus status);

// The moves an order may make. Forward: PENDING → ASSIGNED → DISPATCHED → DELIVERED (a pickup
// goes straight from PENDING to DELIVERED). Back to PENDING: when its route is undone or edited,
// or after a failed delivery. CANCELLED from any state that is not final.
bool may_transition(OrderStatus from, OrderStatus to);

}  // namespace zumbra::orders
