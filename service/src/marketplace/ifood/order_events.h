#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::marketplace::ifood {

// One order event as iFood's polling gives it.
struct OrderEvent {
  std::string id;
  std::string code;       // "PLC", "CFM", "CAN"…
  std::string full_code;  // "PLACED", "CONFIRMED"…
  std::string order_id;
  std::string merchant_id;
  std::string created_at;                     // as iFood wrote it
  std::optional<std::int64_t> created_at_ms;  // nothing when it could not be read
  nlohmann::json metadata;
};

// The events of a polling answer (204 or an empty body: none). Entries without an id or an
// order id cannot be saved or acknowledged and are left out. Throws std::invalid_argument when
// a 200 body is not a list.
std::vector<OrderEvent> read_polled_events(int http_status, std::string_view body);

// A polled batch sorted out for saving.
struct ArrangedEvents {
  // New events, each once, oldest first by createdAt (unreadable times last, ties by id).
  std::vector<OrderEvent> fresh;
  // Events saved before (redelivered because their acknowledgement was lost) or repeated within
  // the batch: acknowledged without being saved again.
  std::vector<std::string> already_saved_ids;
};

ArrangedEvents arrange_events(std::vector<OrderEvent> polled,
                              const std::function<bool(const std::string&)>& already_saved);

// Whether an event changes what is known of its order: an event created before the newest one
// already applied to the order arrived late and must not move the order back.
bool moves_order_forward(const OrderEvent& event, std::optional<std::int64_t> newest_applied_ms);

// "2026-12-15T12:00:00.123Z" (or with a ±HH:MM offset) to UTC milliseconds.
std::optional<std::int64_t> instant_ms(std::string_view text);

}  // namespace zumbra::marketplace::ifood
