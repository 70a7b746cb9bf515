#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::marketplace::ifood_link {

// What one of iFood's order events does to the order here.
enum class EventEffect {
  kNone,                // the order's arrival: taken in from its details, nothing more
  kConfirm,             // confirmed in the Gestor de Pedidos
  kReady,               // marked ready in the Gestor de Pedidos
  kDispatch,            // left the store (or our own dispatch, echoed back)
  kConclude,            // iFood closed the order
  kCancel,              // cancelled (a cancellation request of ours was accepted, or another)
  kCancellationDenied,  // iFood refused a cancellation request of ours
  kOpenDispute,         // the customer opened a negotiation
  kCloseDisputes,       // the negotiation was settled
  kIgnore,              // nothing here depends on it; kept and acknowledged
};

struct EventOutcome {
  EventEffect effect = EventEffect::kIgnore;
  std::optional<std::int64_t> expires_at;  // a dispute's answer deadline, when iFood gave one
};

// Reads an event by its full code, or by its short code when the full one is missing.
EventOutcome event_effect(std::string_view full_code, std::string_view code,
                          const nlohmann::json& metadata);

// State effects move the order along and must not be undone by an event that arrives late;
// the others apply whenever they come and applying them twice changes nothing.
bool is_state_effect(EventEffect effect);

std::string_view effect_name(EventEffect effect);

}  // namespace zumbra::marketplace::ifood_link
