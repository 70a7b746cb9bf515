/*
 * Turns an answer from iFood's event polling into OrderEvent values, orders and deduplicates a
 * batch against the ids already saved, and decides whether a timed event may still change its
 * order. read_polled_events comes first, then arrange_events with a lookup of saved ids.
 * moves_order_forward is then asked for each event against the newest time already applied to its
 * order.
 */
#include "marketplace/ifood/order_events.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "marketplace/iso_instant.h"

namespace zumbra::marketplace::ifood {
namespace {

// A missing or non-text field reads as an empty string, which read_polled_events treats as absent
// for the id and the order id.
std::string text_field(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::int64_t> instant_ms(std::string_view text) {
  return parse_iso_instant(text);
}

std::vector<OrderEvent> read_polled_events(int http_status, std::string_view body) {
  if (http_status == 204 || body.empty()) return {};
  // Parsing without exceptions turns malformed JSON into a discarded value, which is not an array
  // and so also ends at the throw.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_array()) throw std::invalid_argument("the polling answer is not a list");
  std::vector<OrderEvent> events;
  for (const auto& item : json) {
    if (!item.is_object()) continue;
    OrderEvent event;
    event.id = text_field(item, "id");
    event.order_id = text_field(item, "orderId");
    if (event.id.empty() || event.order_id.empty()) continue;
    event.code = text_field(item, "code");
    event.full_code = text_field(item, "fullCode");
    event.merchant_id = text_field(item, "merchantId");
    event.created_at = text_field(item, "createdAt");
    event.created_at_ms = instant_ms(event.created_at);
    if (const auto metadata = item.find("metadata"); metadata != item.end()) {
      event.metadata = *metadata;
    }
    events.push_back(std::move(event));
  }
  return events;
}

ArrangedEvents arrange_events(std::vector<OrderEvent> polled,
                              const std::function<bool(const std::string&)>& already_saved) {
  // Timed events come before untimed ones. stable_sort keeps copies with the same time and id in
  // arrival order, so the first of them is the one kept.
  std::stable_sort(polled.begin(), polled.end(), [](const OrderEvent& a, const OrderEvent& b) {
    if (a.created_at_ms.has_value() != b.created_at_ms.has_value()) {
      return a.created_at_ms.has_value();
    }
    if (a.created_at_ms != b.created_at_ms) return a.created_at_ms < b.created_at_ms;
    return a.id < b.id;
  });
  ArrangedEvents arranged;
  // A repeat of an id already met in this batch goes into neither list.
  std::set<std::string> seen;
  for (auto& event : polled) {
    if (!seen.insert(event.id).second) continue;  // the same event twice in one answer
    if (already_saved(event.id)) {
      arranged.already_saved_ids.push_back(event.id);
    } else {
      arranged.fresh.push_back(std::move(event));
    }
  }
  return arranged;
}

bool moves_order_forward(const OrderEvent& event, std::optional<std::int64_t> newest_applied_ms) {
  if (!newest_applied_ms) return true;
  if (!event.created_at_ms) return false;
  // Equal times count as forward: with 1000 applied, an event at 1000 applies and one at 999 does
  // not. An untimed event applies only when nothing has been applied yet.
  return *event.created_at_ms >= *newest_applied_ms;
}

}  // namespace zumbra::marketplace::ifood
