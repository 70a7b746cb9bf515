/*
 * Turns held intake records into the console's HeldOrder JSON with the shared JsonWriter: one
 * object per record, inside an array for the list. Keys are written in alphabetical order and
 * instants go through write_instant. needsDecision is worked out against the caller's now_ms, so
 * the same record can read differently from one call to the next.
 */
#include "marketplace/held_json.h"

#include "records/iso_time.h"

namespace zumbra::marketplace {

void write_held_order(records::JsonWriter& out, const IntakeRecord& r, std::int64_t now_ms) {
  // A record with no stored reason is both shown and judged as kNoShift.
  const HeldReason reason = r.held_reason.value_or(HeldReason::kNoShift);
  out.begin_object();
  out.key("cancellationRequestedAt");
  records::write_instant(out, r.cancellation_requested_at);
  out.key("createdAt");
  records::write_instant(out, r.created_at);
  out.key("displayId");
  out.string_or_null(r.display_id);
  out.key("fulfillment");
  out.string(r.fulfillment);
  out.key("id");
  out.string(r.id);
  out.key("ifoodConfirmedAt");
  records::write_instant(out, r.confirmed_at);
  out.key("ifoodOrderId");
  out.string(r.external_id);
  out.key("ifoodStoreName");
  out.string_or_null(r.merchant_name);
  out.key("isTest");
  out.boolean(r.is_test);
  out.key("needsDecision");
  out.boolean(needs_decision(reason, r.release_at, r.confirmed_at, now_ms));
  out.key("neighborhood");
  out.string(r.neighborhood);
  out.key("reason");
  out.string(reason_name(reason));
  out.key("receivedAt");
  records::write_instant(out, r.received_at);
  out.key("releaseAt");
  records::write_instant(out, r.release_at);
  out.key("scheduledDeliveryAt");
  records::write_instant(out, r.scheduled_delivery_at);
  out.key("streetName");
  out.string(r.street_name);
  out.key("streetNumber");
  out.string(r.street_number);
  out.end_object();
}

std::string held_list_text(const std::vector<IntakeRecord>& held, std::int64_t now_ms) {
  std::string text;
  records::JsonWriter out(text);
  out.begin_array();
  // Every record is given the same now_ms, so needsDecision agrees across a single answer.
  for (const IntakeRecord& record : held) write_held_order(out, record, now_ms);
  out.end_array();
  return text;
}

}  // namespace zumbra::marketplace
