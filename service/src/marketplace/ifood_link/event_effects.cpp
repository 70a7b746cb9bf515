/*
 * Maps iFood's order event codes to the effect each has on an order here, and reads a dispute's
 * answer deadline from the event metadata. kKnown pairs each full code with its short code and
 * effect, and any code not in it yields kIgnore.
 */
#include "marketplace/ifood_link/event_effects.h"

#include <array>
#include <utility>

#include "marketplace/ifood_link/ifood_json.h"
#include "marketplace/iso_instant.h"

namespace zumbra::marketplace::ifood_link {
namespace {

struct Known {
  std::string_view full_code;
  std::string_view code;
  EventEffect effect;
};

constexpr std::array kKnown{
    Known{"PLACED", "PLC", EventEffect::kNone},
    Known{"CONFIRMED", "CFM", EventEffect::kConfirm},
    Known{"READY_TO_PICKUP", "RTP", EventEffect::kReady},
    Known{"DISPATCHED", "DSP", EventEffect::kDispatch},
    Known{"CONCLUDED", "CON", EventEffect::kConclude},
    Known{"CANCELLED", "CAN", EventEffect::kCancel},
    Known{"CANCELLATION_REQUEST_FAILED", "CARF", EventEffect::kCancellationDenied},
    Known{"HANDSHAKE_DISPUTE", "HSD", EventEffect::kOpenDispute},
    Known{"HANDSHAKE_SETTLEMENT", "HSS", EventEffect::kCloseDisputes},
};

}  // namespace

EventOutcome event_effect(std::string_view full_code, std::string_view code,
                          const nlohmann::json& metadata) {
  EventOutcome outcome;
  for (const auto& known : kKnown) {
    // The full code decides whenever it is present, and the short code is used only when it is
    // empty. Example: ("", "CFM") gives kConfirm, but ("SOMETHING", "CFM") gives kIgnore.
    const bool matches = full_code.empty() ? code == known.code : full_code == known.full_code;
    if (!matches) continue;
    outcome.effect = known.effect;
    break;
  }
  // Only the opening of a dispute reads metadata. member accepts metadata that is not an object,
  // and a missing or non-text expiresAt leaves expires_at empty.
  if (outcome.effect == EventEffect::kOpenDispute) {
    if (const auto deadline = text(member(metadata, "expiresAt"))) {
      outcome.expires_at = parse_iso_instant(*deadline);
    }
  }
  return outcome;
}

bool is_state_effect(EventEffect effect) {
  switch (effect) {
    case EventEffect::kConfirm:
    case EventEffect::kReady:
    case EventEffect::kDispatch:
    case EventEffect::kConclude:
    case EventEffect::kCancel:
      return true;
    case EventEffect::kNone:
    case EventEffect::kCancellationDenied:
    case EventEffect::kOpenDispute:
    case EventEffect::kCloseDisputes:
    case EventEffect::kIgnore:
      return false;
  }
  // Reached only by a value outside the enumerators, which counts as not a state effect.
  return false;
}

std::string_view effect_name(EventEffect effect) {
  switch (effect) {
    case EventEffect::kNone:
      return "none";
    case EventEffect::kConfirm:
      return "confirm";
    case EventEffect::kReady:
      return "ready";
    case EventEffect::kDispatch:
      return "dispatch";
    case EventEffect::kConclude:
      return "conclude";
    case EventEffect::kCancel:
      return "cancel";
    case EventEffect::kCancellationDenied:
      return "cancellation-denied";
    case EventEffect::kOpenDispute:
      return "open-dispute";
    case EventEffect::kCloseDisputes:
      return "close-disputes";
    case EventEffect::kIgnore:
      return "ignore";
  }
  // A value outside the enumerators gets the same name as kIgnore.
  return "ignore";
}

}  // namespace zumbra::marketplace::ifood_link
