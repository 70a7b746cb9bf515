#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "marketplace/ifood/ifood_error.h"
#include "marketplace/ifood/opening_hours_wire.h"

namespace zumbra::marketplace::ifood {

// One request to iFood's merchant API, before the token and the base address are added.
struct IfoodRequest {
  std::string method;
  std::string path;  // from the base address, percent-encoded, e.g. "/merchant/v1.0/merchants"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string content_type;  // empty without a body
  Subject subject = Subject::kMerchant;
  // Repeating it cannot do the thing twice; decides what may be retried after a failure.
  bool idempotent = true;
  // Sent without a bearer token (the token request itself).
  bool anonymous = false;
};

enum class OrderAction { kConfirm, kReadyToPickup, kDispatch };

IfoodRequest token_request(std::string_view client_id, std::string_view client_secret);
// The new events of these merchants; iFood takes their ids in the x-polling-merchants header.
IfoodRequest polling_request(const std::vector<std::string>& merchant_ids);
IfoodRequest acknowledgment_request(const std::vector<std::string>& event_ids);
IfoodRequest order_details_request(std::string_view order_id);
IfoodRequest order_action_request(std::string_view order_id, OrderAction action);
IfoodRequest cancellation_reasons_request(std::string_view order_id);
// `reason` is the operator's note; left out when empty.
IfoodRequest cancellation_request(std::string_view order_id, std::string_view cancellation_code,
                                  std::string_view reason);
IfoodRequest merchants_request();
IfoodRequest merchant_request(std::string_view merchant_id);
IfoodRequest merchant_status_request(std::string_view merchant_id);
IfoodRequest interruptions_request(std::string_view merchant_id);
// A pause from `start_ms` to `end_ms` (UTC ms), written in the store's local time with its offset.
IfoodRequest create_interruption_request(std::string_view merchant_id, std::string_view description,
                                         std::int64_t start_ms, std::int64_t end_ms,
                                         int utc_offset_minutes);
IfoodRequest delete_interruption_request(std::string_view merchant_id,
                                         std::string_view interruption_id);
IfoodRequest opening_hours_request(std::string_view merchant_id);
// Replaces the whole week; the intervals must be valid (see week_problem).
IfoodRequest set_opening_hours_request(std::string_view merchant_id,
                                       const std::vector<HoursInterval>& week);

// "2026-12-16T09:30:00-03:00": an instant in local time with its offset.
std::string local_iso_time(std::int64_t epoch_ms, int utc_offset_minutes);

}  // namespace zumbra::marketplace::ifood
