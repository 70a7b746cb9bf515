#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_client.h"
#include "marketplace/ifood/ifood_replies.h"
#include "marketplace/ifood/opening_hours_wire.h"
#include "marketplace/ifood/order_events.h"

namespace zumbra::marketplace::ifood {

// iFood's merchant API as typed calls. Every failure is an IfoodError with the mapped failure;
// an answer that cannot be read is "iFood answered something unexpected".
class IfoodApi {
 public:
  explicit IfoodApi(IfoodClient& client) : client_(client) {}

  std::vector<OrderEvent> poll_events(const std::vector<std::string>& merchant_ids);
  void acknowledge(const std::vector<std::string>& event_ids);

  nlohmann::json order(const std::string& order_id);
  void act_on_order(const std::string& order_id, OrderAction action);
  std::vector<CancellationReason> cancellation_reasons(const std::string& order_id);
  void request_cancellation(const std::string& order_id, const std::string& cancellation_code,
                            const std::string& reason);

  std::vector<MerchantSummary> merchants();
  nlohmann::json merchant(const std::string& merchant_id);
  Availability merchant_status(const std::string& merchant_id);
  std::vector<Interruption> interruptions(const std::string& merchant_id);
  // A pause of `minutes` from `now_ms`; iFood takes at most a week.
  Interruption create_interruption(const std::string& merchant_id, const std::string& description,
                                   std::int64_t now_ms, int minutes, int utc_offset_minutes);
  void delete_interruption(const std::string& merchant_id, const std::string& interruption_id);
  std::vector<HoursInterval> opening_hours(const std::string& merchant_id);
  // Replaces the week; answers the week as iFood now holds it.
  std::vector<HoursInterval> set_opening_hours(const std::string& merchant_id,
                                               const std::vector<HoursInterval>& week);

  // The longest pause iFood accepts.
  static constexpr int kLongestPauseMinutes = 7 * 24 * 60;

 private:
  IfoodClient& client_;
};

}  // namespace zumbra::marketplace::ifood
