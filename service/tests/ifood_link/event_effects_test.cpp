// What each of iFood's order events does here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "marketplace/ifood_link/event_effects.h"
#include "marketplace/iso_instant.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using nlohmann::json;

TEST(EventEffects, ReadsEachEventByItsCodes) {
  struct Case {
    const char* full_code;
    const char* code;
    EventEffect effect;
    bool state;
  };
  const std::vector<Case> cases = {
      {"PLACED", "PLC", EventEffect::kNone, false},
      {"CONFIRMED", "CFM", EventEffect::kConfirm, true},
      {"READY_TO_PICKUP", "RTP", EventEffect::kReady, true},
      {"DISPATCHED", "DSP", EventEffect::kDispatch, true},
      {"CONCLUDED", "CON", EventEffect::kConclude, true},
      {"CANCELLED", "CAN", EventEffect::kCancel, true},
      {"CANCELLATION_REQUEST_FAILED", "CARF", EventEffect::kCancellationDenied, false},
      {"HANDSHAKE_DISPUTE", "HSD", EventEffect::kOpenDispute, false},
      {"HANDSHAKE_SETTLEMENT", "HSS", EventEffect::kCloseDisputes, false},
      // Only the short code: the full one was missing.
      {"", "CFM", EventEffect::kConfirm, true},
      {"", "CAN", EventEffect::kCancel, true},
      // Echoes of our own requests and events nothing here depends on.
      {"CANCELLATION_REQUESTED", "CAR", EventEffect::kIgnore, false},
      {"PREPARATION_STARTED", "PRS", EventEffect::kIgnore, false},
      {"KEEPALIVE", "KEEPALIVE", EventEffect::kIgnore, false},
      {"", "", EventEffect::kIgnore, false},
      // A full code wins over a short code that disagrees with it.
      {"CONCLUDED", "CAN", EventEffect::kConclude, true},
  };
  for (const auto& c : cases) {
    const EventOutcome outcome = event_effect(c.full_code, c.code, json::object());
    EXPECT_EQ(outcome.effect, c.effect)
        << c.full_code << "/" << c.code << " read as " << effect_name(outcome.effect);
    EXPECT_EQ(is_state_effect(outcome.effect), c.state) << c.full_code << "/" << c.code;
    EXPECT_FALSE(outcome.expires_at) << c.full_code;
  }
}

TEST(EventEffects, ADisputeCarriesItsDeadline) {
  const json metadata = {{"disputeId", "d-1"},
                         {"action", "CANCELLATION"},
                         {"expiresAt", "2026-12-15T18:09:46.798698Z"}};
  const EventOutcome outcome = event_effect("HANDSHAKE_DISPUTE", "HSD", metadata);
  EXPECT_EQ(outcome.effect, EventEffect::kOpenDispute);
  EXPECT_EQ(outcome.expires_at, parse_iso_instant("2026-12-15T18:09:46.798Z"));

  EXPECT_FALSE(event_effect("HANDSHAKE_DISPUTE", "HSD", {{"expiresAt", "amanhã"}}).expires_at);
  EXPECT_FALSE(event_effect("HANDSHAKE_DISPUTE", "HSD", nullptr).expires_at);
}

}  // namespace
}  // namespace zumbra::marketplace::ifood_link
