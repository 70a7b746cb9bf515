/*
 * Polls iFood for order events in groups of at most 500 merchants and sums the per-group reports.
 * Within a group, arrange_events sorts the polled events using the sink's knows_event, new orders
 * get their details fetched, and the new events are saved in one batch. After that, the saved
 * events and the recognised duplicates are acknowledged in one call.
 */
#include "marketplace/ifood/event_poller.h"

#include <map>
#include <set>

namespace zumbra::marketplace::ifood {

PollReport EventPoller::poll_once(const std::vector<std::string>& merchant_ids) {
  PollReport total;
  // For example, 1200 merchants make the groups 0–499, 500–999 and 1000–1199.
  for (std::size_t first = 0; first < merchant_ids.size(); first += kMerchantsPerPoll) {
    const auto last = std::min(merchant_ids.size(), first + kMerchantsPerPoll);
    const std::vector<std::string> group(merchant_ids.begin() + static_cast<std::ptrdiff_t>(first),
                                         merchant_ids.begin() + static_cast<std::ptrdiff_t>(last));
    const PollReport report = poll_group(group);
    total.received += report.received;
    total.saved += report.saved;
    total.duplicates += report.duplicates;
    total.held_back += report.held_back;
    total.acknowledged += report.acknowledged;
    total.save_failed = total.save_failed || report.save_failed;
    total.acknowledgment_failed = total.acknowledgment_failed || report.acknowledgment_failed;
  }
  return total;
}

PollReport EventPoller::poll_group(const std::vector<std::string>& merchant_ids) {
  PollReport report;
  std::vector<OrderEvent> polled = api_.poll_events(merchant_ids);
  report.received = polled.size();
  ArrangedEvents arranged = arrange_events(
      std::move(polled), [this](const std::string& id) { return sink_.knows_event(id); });
  report.duplicates = arranged.already_saved_ids.size();

  // An order new to the sink comes with its details; while iFood cannot give them yet (the
  // event arrived before the order), every event of that order waits for a later poll.
  std::map<std::string, std::optional<nlohmann::json>> details;
  std::set<std::string> waiting_orders;
  std::vector<ReceivedEvent> to_save;
  for (auto& event : arranged.fresh) {
    const std::string order_id = event.order_id;
    if (waiting_orders.contains(order_id)) {
      ++report.held_back;
      continue;
    }
    std::optional<nlohmann::json> order;
    if (!details.contains(order_id)) {
      if (sink_.knows_order(order_id)) {
        // An order the sink already knows is recorded with no details, so its events are saved
        // without them.
        details[order_id] = std::nullopt;
      } else {
        try {
          details[order_id] = api_.order(order_id);
        } catch (const IfoodError&) {
          waiting_orders.insert(order_id);
          ++report.held_back;
          continue;
        }
        // Only the event that triggered the fetch carries the details; later events of the same
        // order find the id in details and are saved without them.
        order = details[order_id];
      }
    }
    to_save.push_back({std::move(event), std::move(order)});
  }

  // Duplicates are acknowledged even when this save fails, because an earlier poll already saved
  // them.
  std::vector<std::string> to_acknowledge = std::move(arranged.already_saved_ids);
  if (!to_save.empty()) {
    try {
      sink_.save(to_save);
      report.saved = to_save.size();
      for (const auto& received : to_save) to_acknowledge.push_back(received.event.id);
    } catch (const std::exception&) {
      // Not saved, so not acknowledged: iFood delivers these events again.
      report.save_failed = true;
    }
  }
  try {
    // With nothing to acknowledge, IfoodApi::acknowledge sends no request.
    api_.acknowledge(to_acknowledge);
    report.acknowledged = to_acknowledge.size();
  } catch (const IfoodError&) {
    // Saved but unacknowledged events come again and are recognised as duplicates.
    report.acknowledgment_failed = true;
  }
  return report;
}

}  // namespace zumbra::marketplace::ifood
