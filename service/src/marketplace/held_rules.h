#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules that decide where a marketplace order goes and when a held one may enter the shift.
// Plain functions, no storage.
namespace zumbra::marketplace {

enum class HeldReason { kNoShift, kScheduled };

std::string_view reason_name(HeldReason reason);
std::optional<HeldReason> parse_reason(std::string_view name);

// Where an arriving order goes: into the open shift, or held with a reason.
struct Arrival {
  std::optional<HeldReason> held;  // nothing: straight into the open shift
};

// A scheduled order waits until its release time; any other order waits only when no shift is
// open.
Arrival decide_arrival(const std::optional<std::int64_t>& release_at, bool shift_open,
                       std::int64_t now_ms);

// A scheduled order enters the shift one usual delivery time before it is promised, so the
// kitchen and the couriers have the time they have for any order.
std::optional<std::int64_t> release_time(const std::optional<std::int64_t>& scheduled_delivery_at,
                                         int default_delivery_minutes);

// An order received with the shift closed always waits for the operator; a scheduled one only
// when its time has come and it is still not confirmed (the service places only confirmed
// orders by itself).
bool needs_decision(HeldReason reason, const std::optional<std::int64_t>& release_at,
                    const std::optional<std::int64_t>& confirmed_at, std::int64_t now_ms);

// "nos Pendentes" for own deliveries, "em Pedidos iFood" for the rest: where a placed order goes.
std::string_view held_placement(std::string_view fulfillment);

// The deadline an order gets when it enters the shift: the promised time (scheduled, else the
// marketplace's) while it is still ahead; once passed, the store's usual delivery time from now,
// so the order's lateness clock still runs.
std::int64_t due_time_on_entry(const std::optional<std::int64_t>& scheduled_delivery_at,
                               const std::optional<std::int64_t>& marketplace_due_at,
                               int default_delivery_minutes, std::int64_t now_ms);

// A held order nobody placed or discarded leaves the list this long after it arrived (or after
// its release time): by then it was resolved in the Gestor de Pedidos or never will be.
inline constexpr std::int64_t kHeldLifetimeMs = 12LL * 60 * 60 * 1000;

bool is_stale(std::int64_t received_at, const std::optional<std::int64_t>& release_at,
              std::int64_t now_ms);

}  // namespace zumbra::marketplace
