/*
 * Turns each iFood operation into one request through client_.send, built by a matching *_request
 * function, and reads the answer with a matching reader. A reader signals a body of the wrong
 * shape with std::invalid_argument, which read_or_fail turns into an IfoodError marked unreadable
 * and carrying the answer's status. Inputs checked locally (an empty cancellation code, a pause
 * length, a week) are refused with a 422 IfoodError before anything is sent. Calls whose answer
 * carries nothing to read just send.
 */
#include "marketplace/ifood/ifood_api.h"

#include <stdexcept>

namespace zumbra::marketplace::ifood {
namespace {

// Runs a reader over an answer; a body of the wrong shape is iFood's failure, not a crash.
template <typename Reader>
auto read_or_fail(const HttpAnswer& answer, Subject subject, Reader reader) {
  try {
    // Only std::invalid_argument is translated; any other exception from the reader passes through
    // unchanged.
    return reader();
  } catch (const std::invalid_argument&) {
    Outcome outcome;
    outcome.http_status = answer.status;
    outcome.unreadable = true;
    throw IfoodError(failure_for(outcome, subject));
  }
}

IfoodError rejected(Subject subject) {
  Outcome outcome;
  // The 422 status makes a locally refused input look like iFood refusing it, though no request is
  // sent.
  outcome.http_status = 422;
  return IfoodError(failure_for(outcome, subject));
}

}  // namespace

std::vector<OrderEvent> IfoodApi::poll_events(const std::vector<std::string>& merchant_ids) {
  // An empty merchant list sends nothing and yields no events.
  if (merchant_ids.empty()) return {};
  const HttpAnswer answer = client_.send(polling_request(merchant_ids));
  return read_or_fail(answer, Subject::kEvents,
                      [&] { return read_polled_events(answer.status, answer.body); });
}

void IfoodApi::acknowledge(const std::vector<std::string>& event_ids) {
  if (event_ids.empty()) return;
  client_.send(acknowledgment_request(event_ids));
}

nlohmann::json IfoodApi::order(const std::string& order_id) {
  const HttpAnswer answer = client_.send(order_details_request(order_id));
  return read_or_fail(answer, Subject::kOrder, [&] { return read_order(answer.body); });
}

void IfoodApi::act_on_order(const std::string& order_id, OrderAction action) {
  client_.send(order_action_request(order_id, action));
}

std::vector<CancellationReason> IfoodApi::cancellation_reasons(const std::string& order_id) {
  const HttpAnswer answer = client_.send(cancellation_reasons_request(order_id));
  return read_or_fail(answer, Subject::kOrder,
                      [&] { return read_cancellation_reasons(answer.status, answer.body); });
}

void IfoodApi::request_cancellation(const std::string& order_id,
                                    const std::string& cancellation_code,
                                    const std::string& reason) {
  // An empty code is refused before any request is built.
  if (cancellation_code.empty()) throw rejected(Subject::kOrder);
  client_.send(cancellation_request(order_id, cancellation_code, reason));
}

std::vector<MerchantSummary> IfoodApi::merchants() {
  const HttpAnswer answer = client_.send(merchants_request());
  return read_or_fail(answer, Subject::kMerchant, [&] { return read_merchants(answer.body); });
}

nlohmann::json IfoodApi::merchant(const std::string& merchant_id) {
  const HttpAnswer answer = client_.send(merchant_request(merchant_id));
  return read_or_fail(answer, Subject::kMerchant, [&] { return read_merchant(answer.body); });
}

Availability IfoodApi::merchant_status(const std::string& merchant_id) {
  const HttpAnswer answer = client_.send(merchant_status_request(merchant_id));
  return read_or_fail(answer, Subject::kMerchant, [&] { return read_status(answer.body); });
}

std::vector<Interruption> IfoodApi::interruptions(const std::string& merchant_id) {
  const HttpAnswer answer = client_.send(interruptions_request(merchant_id));
  return read_or_fail(answer, Subject::kMerchant, [&] { return read_interruptions(answer.body); });
}

Interruption IfoodApi::create_interruption(const std::string& merchant_id,
                                           const std::string& description, std::int64_t now_ms,
                                           int minutes, int utc_offset_minutes) {
  // Accepted pause lengths run from 1 to kLongestPauseMinutes minutes.
  if (minutes <= 0 || minutes > kLongestPauseMinutes) throw rejected(Subject::kMerchant);
  // minutes is widened before the multiplication; 30 minutes from now_ms gives now_ms + 1 800 000.
  const std::int64_t end_ms = now_ms + static_cast<std::int64_t>(minutes) * 60'000;
  const HttpAnswer answer = client_.send(
      create_interruption_request(merchant_id, description, now_ms, end_ms, utc_offset_minutes));
  return read_or_fail(answer, Subject::kMerchant, [&] { return read_interruption(answer.body); });
}

void IfoodApi::delete_interruption(const std::string& merchant_id,
                                   const std::string& interruption_id) {
  client_.send(delete_interruption_request(merchant_id, interruption_id));
}

std::vector<HoursInterval> IfoodApi::opening_hours(const std::string& merchant_id) {
  const HttpAnswer answer = client_.send(opening_hours_request(merchant_id));
  return read_or_fail(answer, Subject::kMerchant, [&] {
    const auto json = nlohmann::json::parse(answer.body, nullptr, false);
    // A non-object answer throws invalid_argument, so read_or_fail reports it as unreadable; an
    // object without shifts is an empty week.
    if (!json.is_object()) throw std::invalid_argument("the hours answer is not an object");
    const auto shifts = json.find("shifts");
    return shifts == json.end() ? std::vector<HoursInterval>() : week_of_ifood_shifts(*shifts);
  });
}

std::vector<HoursInterval> IfoodApi::set_opening_hours(const std::string& merchant_id,
                                                       const std::vector<HoursInterval>& week) {
  // A week that week_problem objects to is refused before the request.
  if (week_problem(week)) throw rejected(Subject::kMerchant);
  const HttpAnswer answer = client_.send(set_opening_hours_request(merchant_id, week));
  // The week comes back in the answer when iFood sends it; otherwise it is read back.
  const auto json = nlohmann::json::parse(answer.body, nullptr, false);
  if (json.is_object() && json.contains("shifts")) return week_of_ifood_shifts(json["shifts"]);
  return opening_hours(merchant_id);
}

}  // namespace zumbra::marketplace::ifood
