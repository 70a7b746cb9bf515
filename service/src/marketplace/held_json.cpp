#include "marketplace/held_json.h"

#include "records/iso_time.h"

namespace zumbra::marketplace {
namespace {

nlohmann::json text_or_null(const std::optional<std::string>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json held_to_json(const IntakeRecord& r, std::int64_t now_ms) {
  const HeldReason reason = r.held_reason.value_or(HeldReason::kNoShift);
  return {{"id", r.id},
          {"ifoodOrderId", r.external_id},
          {"displayId", text_or_null(r.display_id)},
          {"streetName", r.street_name},
          {"streetNumber", r.street_number},
          {"neighborhood", r.neighborhood},
          {"reason", reason_name(reason)},
          {"needsDecision", needs_decision(reason, r.release_at, r.confirmed_at, now_ms)},
          {"receivedAt", records::iso_utc(r.received_at)},
          {"createdAt", records::iso_utc(r.created_at)},
          {"releaseAt", records::iso_or_null(r.release_at)},
          {"scheduledDeliveryAt", records::iso_or_null(r.scheduled_delivery_at)},
          {"fulfillment", r.fulfillment},
          {"ifoodConfirmedAt", records::iso_or_null(r.confirmed_at)},
          {"cancellationRequestedAt", records::iso_or_null(r.cancellation_requested_at)},
          {"isTest", r.is_test},
          {"ifoodStoreName", text_or_null(r.merchant_name)}};
}

}  // namespace zumbra::marketplace
