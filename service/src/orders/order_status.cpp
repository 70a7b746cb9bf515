/*
 * Maps order statuses to and from their stored names and decides which status changes are allowed.
 */
#include "orders/order_status.h"

#include <array>
#include <utility>

namespace zumbra::orders {
namespace {

constexpr std::array<std::pair<OrderStatus, std::string_view>, 5> kNames{{
    {OrderStatus::kPending, "PENDING"},
    {OrderStatus::kAssigned, "ASSIGNED"},
    {OrderStatus::kDispatched, "DISPATCHED"},
    {OrderStatus::kDelivered, "DELIVERED"},
    {OrderStatus::kCancelled, "CANCELLED"},
}};

}  // namespace

// All five statuses are in the table, so the PENDING fallback is reached only for a value outside
// the enum.
std::string_view status_name(OrderStatus status) {
  for (const auto& [value, name] : kNames) {
    if (value == status) return name;
  }
  return "PENDING";
}

std::optional<OrderStatus> parse_status(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

bool is_final(OrderStatus status) {
  return status == OrderStatus::kDelivered || status == OrderStatus::kCancelled;
}

bool may_transition(OrderStatus from, OrderStatus to) {
  using S = OrderStatus;
  // Final states never move and no status moves to itself; for example, DISPATCHED to PENDING is
  // allowed but PENDING to DISPATCHED is not.
  if (is_final(from) || from == to) return false;
  switch (to) {
    case S::kCancelled:
      return true;
    case S::kAssigned:
      return from == S::kPending;
    case S::kDispatched:
      return from == S::kAssigned;
    case S::kDelivered:
      // Coming from PENDING is the pickup path.
      return from == S::kDispatched || from == S::kPending;
    case S::kPending:
      return from == S::kAssigned || from == S::kDispatched;
  }
  return false;
}

}  // namespace zumbra::orders
