/*
 * Builds each IfoodRequest the client sends, one function per iFood endpoint, setting the method,
 * path, body, subject and retry flags. Identifiers from callers are percent-encoded before they
 * enter a path. JSON bodies go through with_json, which also sets the content type. Requests that
 * create or cancel something are marked non-idempotent for the retry rule, and the token request
 * is marked anonymous. local_iso_time writes an instant as local wall-clock time with its UTC
 * offset, using civil_from_days to turn a day count into a date.
 */
#include "marketplace/ifood/ifood_request.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "marketplace/ifood/access_token.h"

namespace zumbra::marketplace::ifood {
namespace {

constexpr const char* kJson = "application/json";

std::string merchant_path(std::string_view merchant_id) {
  return "/merchant/v1.0/merchants/" + percent_encode(merchant_id);
}

std::string order_path(std::string_view order_id) {
  return "/order/v1.0/orders/" + percent_encode(order_id);
}

// Builds a GET with no body, so content_type stays empty and the request keeps the idempotent
// default.
IfoodRequest get(std::string path, Subject subject) {
  IfoodRequest request;
  request.method = "GET";
  request.path = std::move(path);
  request.subject = subject;
  return request;
}

IfoodRequest with_json(IfoodRequest request, const nlohmann::json& body) {
  request.body = body.dump();
  request.content_type = kJson;
  return request;
}

// Days from the civil date 1970-01-01 reversed (Howard Hinnant's algorithm).
void civil_from_days(std::int64_t days, int& year, unsigned& month, unsigned& day) {
  // The shift and the era that rounds down for negative counts keep doe inside one era, so the
  // unsigned steps below never see a negative value.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so mp values 10 and 11 are January and February. Those two belong
  // to the next year, which the last line adds.
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::string local_iso_time(std::int64_t epoch_ms, int utc_offset_minutes) {
  // The offset is added before the split into days, so both the date and the time of day are the
  // store's local ones.
  const std::int64_t local_s = epoch_ms / 1000 + static_cast<std::int64_t>(utc_offset_minutes) * 60;
  std::int64_t days = local_s / 86400;
  std::int64_t second_of_day = local_s % 86400;
  // Integer division truncates toward zero, so a negative remainder is moved into 0..86399 and the
  // day goes back by one. For example, epoch_ms 0 with offset -180 gives local_s -10800, then days
  // -1 and second_of_day 75600, written as 1969-12-31T21:00:00-03:00.
  if (second_of_day < 0) {
    second_of_day += 86400;
    --days;
  }
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  civil_from_days(days, year, month, day);
  // The offset is printed as a sign followed by its absolute hours and minutes, so -180 becomes
  // -03:00.
  const int offset = utc_offset_minutes < 0 ? -utc_offset_minutes : utc_offset_minutes;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", year, month, day,
                static_cast<int>(second_of_day / 3600), static_cast<int>(second_of_day / 60 % 60),
                static_cast<int>(second_of_day % 60), utc_offset_minutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

IfoodRequest token_request(std::string_view client_id, std::string_view client_secret) {
  IfoodRequest request;
  request.method = "POST";
  request.path = "/authentication/v1.0/oauth/token";
  request.body = token_request_form(client_id, client_secret);
  request.content_type = "application/x-www-form-urlencoded";
  request.subject = Subject::kToken;
  request.anonymous = true;
  return request;
}

IfoodRequest polling_request(const std::vector<std::string>& merchant_ids) {
  std::string ids;
  for (const auto& id : merchant_ids) {
    // The ids are joined with commas and no spaces, and an empty list sends an empty header.
    if (!ids.empty()) ids += ',';
    ids += id;
  }
  IfoodRequest request = get("/events/v1.0/events:polling", Subject::kEvents);
  request.headers.emplace_back("x-polling-merchants", std::move(ids));
  return request;
}

IfoodRequest acknowledgment_request(const std::vector<std::string>& event_ids) {
  auto body = nlohmann::json::array();
  // Each event id becomes an object with one "id" member inside a JSON array body.
  for (const auto& id : event_ids) body.push_back({{"id", id}});
  IfoodRequest request;
  request.method = "POST";
  request.path = "/events/v1.0/events/acknowledgment";
  request.subject = Subject::kEvents;
  return with_json(std::move(request), body);
}

IfoodRequest order_details_request(std::string_view order_id) {
  return get(order_path(order_id), Subject::kOrder);
}

IfoodRequest order_action_request(std::string_view order_id, OrderAction action) {
  // Confirm is the default, and the later checks override it for the other two actions.
  const char* step = "/confirm";
  if (action == OrderAction::kReadyToPickup) step = "/readyToPickup";
  if (action == OrderAction::kDispatch) step = "/dispatch";
  IfoodRequest request;
  request.method = "POST";
  request.path = order_path(order_id) + step;
  request.subject = Subject::kOrder;
  return request;
}

IfoodRequest cancellation_reasons_request(std::string_view order_id) {
  return get(order_path(order_id) + "/cancellationReasons", Subject::kOrder);
}

IfoodRequest cancellation_request(std::string_view order_id, std::string_view cancellation_code,
                                  std::string_view reason) {
  nlohmann::json body = {{"cancellationCode", cancellation_code}};
  if (!reason.empty()) body["reason"] = reason;
  IfoodRequest request;
  request.method = "POST";
  request.path = order_path(order_id) + "/requestCancellation";
  request.subject = Subject::kOrder;
  // Marked non-idempotent, so the retry rule knows that sending the cancellation again could act
  // twice.
  request.idempotent = false;
  return with_json(std::move(request), body);
}

IfoodRequest merchants_request() {
  return get("/merchant/v1.0/merchants", Subject::kMerchant);
}

IfoodRequest merchant_request(std::string_view merchant_id) {
  return get(merchant_path(merchant_id), Subject::kMerchant);
}

IfoodRequest merchant_status_request(std::string_view merchant_id) {
  return get(merchant_path(merchant_id) + "/status", Subject::kMerchant);
}

IfoodRequest interruptions_request(std::string_view merchant_id) {
  return get(merchant_path(merchant_id) + "/interruptions", Subject::kMerchant);
}

IfoodRequest create_interruption_request(std::string_view merchant_id, std::string_view description,
                                         std::int64_t start_ms, std::int64_t end_ms,
                                         int utc_offset_minutes) {
  IfoodRequest request;
  request.method = "POST";
  request.path = merchant_path(merchant_id) + "/interruptions";
  request.subject = Subject::kMerchant;
  // Marked non-idempotent: by the field's rule, a repeated POST here could create a second pause.
  request.idempotent = false;
  return with_json(std::move(request), {{"description", description},
                                        {"start", local_iso_time(start_ms, utc_offset_minutes)},
                                        {"end", local_iso_time(end_ms, utc_offset_minutes)}});
}

IfoodRequest delete_interruption_request(std::string_view merchant_id,
                                         std::string_view interruption_id) {
  IfoodRequest request;
  request.method = "DELETE";
  request.path = merchant_path(merchant_id) + "/interruptions/" + percent_encode(interruption_id);
  // The subject is the pause, so a 404 reads as a missing pause rather than a missing store.
  request.subject = Subject::kInterruption;
  return request;
}

IfoodRequest opening_hours_request(std::string_view merchant_id) {
  return get(merchant_path(merchant_id) + "/opening-hours", Subject::kMerchant);
}

IfoodRequest set_opening_hours_request(std::string_view merchant_id,
                                       const std::vector<HoursInterval>& week) {
  IfoodRequest request;
  request.method = "PUT";
  request.path = merchant_path(merchant_id) + "/opening-hours";
  request.subject = Subject::kMerchant;
  // storeId takes the raw merchant id, while the path uses its percent-encoded form.
  return with_json(std::move(request),
                   {{"storeId", merchant_id}, {"shifts", ifood_shifts_of(week)}});
}

}  // namespace zumbra::marketplace::ifood
