#include "ifood/fake_ifood_api.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <regex>
#include <sstream>

namespace zumbra::testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

std::string percent_decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

std::map<std::string, std::string> form_fields(const std::string& body) {
  std::map<std::string, std::string> fields;
  for (const auto& pair : split(body, '&')) {
    const auto equals = pair.find('=');
    if (equals == std::string::npos) continue;
    fields[percent_decoded(pair.substr(0, equals))] = percent_decoded(pair.substr(equals + 1));
  }
  return fields;
}

json error_body(const std::string& code, const std::string& message) {
  return {{"error", {{"code", code}, {"message", message}}}};
}

bool valid_shift(const json& shift) {
  static const std::set<std::string> kDays = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                              "FRIDAY", "SATURDAY", "SUNDAY"};
  static const std::regex kStart("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
  return shift.is_object() && shift.contains("dayOfWeek") && shift["dayOfWeek"].is_string() &&
         kDays.contains(shift["dayOfWeek"].get<std::string>()) && shift.contains("start") &&
         shift["start"].is_string() &&
         std::regex_match(shift["start"].get<std::string>(), kStart) &&
         shift.contains("duration") && shift["duration"].is_number_integer() &&
         shift["duration"].get<int>() > 0;
}

}  // namespace

FakeIfoodApi::FakeIfoodApi()
    : acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
  port_ = acceptor_.local_endpoint().port();
  accept_thread_ = std::thread([this] { accept_loop(); });
}

FakeIfoodApi::~FakeIfoodApi() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // Wakes the blocking accept with one last connection.
  try {
    boost::asio::io_context io;
    tcp::socket poke(io);
    poke.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
  } catch (const std::exception&) {
  }
  accept_thread_.join();
  for (auto& connection : connections_) connection.join();
}

void FakeIfoodApi::accept_loop() {
  while (!stopping_) {
    tcp::socket socket(io_);
    boost::system::error_code error;
    acceptor_.accept(socket, error);
    if (error || stopping_) break;
    connections_.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
  }
}

void FakeIfoodApi::serve(tcp::socket socket) {
  try {
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request);
    Recorded recorded;
    recorded.method = std::string(request.method_string());
    recorded.target = std::string(request.target());
    recorded.authorization = std::string(request[http::field::authorization]);
    recorded.polling_merchants = std::string(request["x-polling-merchants"]);
    recorded.content_type = std::string(request[http::field::content_type]);
    recorded.body = request.body();
    const Answer answered = answer(recorded);
    if (answered.status == 0) return;  // held until the fake stops: no answer at all
    http::response<http::string_body> response{static_cast<http::status>(answered.status), 11};
    response.set(http::field::connection, "close");
    if (!answered.body.empty()) response.set(http::field::content_type, "application/json");
    if (answered.retry_after) {
      response.set(http::field::retry_after, std::to_string(*answered.retry_after));
    }
    response.body() = answered.body;
    response.prepare_payload();
    http::write(socket, response);
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
  } catch (const std::exception&) {
    // The client went away (it timed out); nothing to answer.
  }
}

bool FakeIfoodApi::wait_while_held() {
  std::unique_lock lock(mutex_);
  stopped_.wait(lock, [this] { return stopping_.load(); });
  return false;
}

FakeIfoodApi::Answer FakeIfoodApi::answer(Recorded& request) {
  std::unique_lock lock(mutex_);
  const auto record = [&](const Answer& given) {
    request.status = given.status;
    requests_.push_back(request);
    return given;
  };
  for (auto held = holds_.begin(); held != holds_.end(); ++held) {
    if (request.target.find(*held) != std::string::npos) {
      holds_.erase(held);
      record(Answer{0, "", std::nullopt});
      lock.unlock();
      wait_while_held();
      return Answer{0, "", std::nullopt};
    }
  }
  for (auto& fault : faults_) {
    if (fault.times > 0 && request.target.find(fault.target_part) != std::string::npos) {
      --fault.times;
      return record(
          Answer{fault.status, error_body("Fault", "injected").dump(), fault.retry_after});
    }
  }
  const std::string path = request.target.substr(0, request.target.find('?'));
  if (path == "/authentication/v1.0/oauth/token") {
    if (request.method != "POST" || request.content_type != "application/x-www-form-urlencoded") {
      return record(Answer{400, error_body("BadRequest", "form expected").dump(), std::nullopt});
    }
    return record(token(request.body));
  }
  constexpr std::string_view kBearer = "Bearer tok-";
  int token_number = 0;
  if (request.authorization.rfind(kBearer, 0) == 0) {
    token_number = std::atoi(request.authorization.c_str() + kBearer.size());
  }
  if (refuse_all_ || token_number < first_valid_token_ || token_number > tokens_issued_) {
    return record(Answer{401, error_body("Unauthorized", "token expired").dump(), std::nullopt});
  }
  return record(route(request.method, path, request));
}

FakeIfoodApi::Answer FakeIfoodApi::token(const std::string& body) {
  const auto fields = form_fields(body);
  const auto field = [&](const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  };
  if (field("grantType") != "client_credentials" || field("clientId") != kClientId ||
      field("clientSecret") != kClientSecret) {
    return {401, error_body("Unauthorized", "bad credentials").dump(), std::nullopt};
  }
  ++tokens_issued_;
  const json reply = {{"accessToken", "tok-" + std::to_string(tokens_issued_)},
                      {"type", "bearer"},
                      {"expiresIn", token_lifetime_}};
  return {200, reply.dump(), std::nullopt};
}

FakeIfoodApi::Answer FakeIfoodApi::route(const std::string& method, const std::string& path,
                                         const Recorded& request) {
  const auto parts = split(path, '/');  // "", module, version, ...
  if (path == "/events/v1.0/events:polling" && method == "GET") {
    const auto wanted = split(request.polling_merchants, ',');
    if (wanted.empty()) return {400, error_body("BadRequest", "merchants").dump(), std::nullopt};
    json list = json::array();
    for (const auto& event : events_) {
      const std::string merchant = event.value("merchantId", "");
      if (std::find(wanted.begin(), wanted.end(), merchant) == wanted.end()) continue;
      if (acknowledged_set_.contains(event.value("id", ""))) continue;
      list.push_back(event);
    }
    if (list.empty()) return {204, "", std::nullopt};
    return {200, list.dump(), std::nullopt};
  }
  if (path == "/events/v1.0/events/acknowledgment" && method == "POST") {
    const auto body = json::parse(request.body, nullptr, false);
    if (!body.is_array()) return {400, error_body("BadRequest", "list").dump(), std::nullopt};
    for (const auto& item : body) {
      if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) {
        return {400, error_body("BadRequest", "id").dump(), std::nullopt};
      }
    }
    for (const auto& item : body) {
      const auto id = item["id"].get<std::string>();
      if (acknowledged_set_.insert(id).second) acknowledged_.push_back(id);
    }
    return {202, "", std::nullopt};
  }
  if (parts.size() >= 4 && parts[1] == "merchant" && parts[2] == "v1.0" &&
      parts[3] == "merchants") {
    return merchant_route(method, parts, request.body);
  }
  if (parts.size() >= 5 && parts[1] == "order" && parts[2] == "v1.0" && parts[3] == "orders") {
    return order_route(method, parts, request.body);
  }
  return {404, error_body("NotFound", "no such path").dump(), std::nullopt};
}

FakeIfoodApi::Answer FakeIfoodApi::order_route(const std::string& method,
                                               const std::vector<std::string>& parts,
                                               const std::string& body) {
  const std::string id = percent_decoded(parts[4]);
  const auto found = orders_.find(id);
  if (found == orders_.end() || !found->second.ready) {
    return {404, error_body("NotFound", "order").dump(), std::nullopt};
  }
  Order& order = found->second;
  if (parts.size() == 5 && method == "GET") return {200, order.details.dump(), std::nullopt};
  if (parts.size() != 6) return {404, error_body("NotFound", "path").dump(), std::nullopt};
  const std::string& step = parts[5];
  if (method == "POST" && (step == "confirm" || step == "readyToPickup" || step == "dispatch")) {
    order.actions.push_back(step);
    return {202, "", std::nullopt};
  }
  if (method == "GET" && step == "cancellationReasons") {
    if (order.reasons.empty()) return {204, "", std::nullopt};
    return {200, order.reasons.dump(), std::nullopt};
  }
  if (method == "POST" && step == "requestCancellation") {
    const auto request = json::parse(body, nullptr, false);
    const bool offered =
        request.is_object() && request.contains("cancellationCode") &&
        std::any_of(order.reasons.begin(), order.reasons.end(), [&](const json& r) {
          return r["cancelCodeId"] == request["cancellationCode"];
        });
    if (!offered) return {400, error_body("BadRequest", "cancellation code").dump(), std::nullopt};
    order.cancellation_requests.push_back(request);
    return {202, "", std::nullopt};
  }
  return {404, error_body("NotFound", "path").dump(), std::nullopt};
}

FakeIfoodApi::Answer FakeIfoodApi::merchant_route(const std::string& method,
                                                  const std::vector<std::string>& parts,
                                                  const std::string& body) {
  if (parts.size() == 4 && method == "GET") {
    json list = json::array();
    for (const auto& id : merchant_order_) list.push_back(merchants_.at(id).summary);
    return {200, list.dump(), std::nullopt};
  }
  const std::string id = percent_decoded(parts[4]);
  const auto found = merchants_.find(id);
  if (found == merchants_.end())
    return {404, error_body("NotFound", "merchant").dump(), std::nullopt};
  Merchant& merchant = found->second;
  const std::string resource = parts.size() > 5 ? parts[5] : "";
  if (parts.size() == 5 && method == "GET") return {200, merchant.summary.dump(), std::nullopt};
  if (resource == "status" && parts.size() == 6 && method == "GET") {
    return {200, merchant.status.dump(), std::nullopt};
  }
  if (resource == "interruptions" && parts.size() == 6 && method == "GET") {
    return {200, merchant.interruptions.dump(), std::nullopt};
  }
  if (resource == "interruptions" && parts.size() == 6 && method == "POST") {
    const auto request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("description") || !request.contains("start") ||
        !request.contains("end")) {
      return {400, error_body("BadRequest", "interruption").dump(), std::nullopt};
    }
    json created = {{"id", "int-" + std::to_string(next_interruption_++)},
                    {"description", request["description"]},
                    {"start", request["start"]},
                    {"end", request["end"]}};
    merchant.interruptions.push_back(created);
    return {201, created.dump(), std::nullopt};
  }
  if (resource == "interruptions" && parts.size() == 7 && method == "DELETE") {
    const std::string interruption = percent_decoded(parts[6]);
    auto& list = merchant.interruptions;
    const auto match = std::find_if(list.begin(), list.end(),
                                    [&](const json& item) { return item["id"] == interruption; });
    if (match == list.end())
      return {404, error_body("NotFound", "interruption").dump(), std::nullopt};
    list.erase(match);
    return {204, "", std::nullopt};
  }
  if (resource == "opening-hours" && parts.size() == 6 && method == "GET") {
    return {200, json{{"storeId", id}, {"shifts", merchant.shifts}}.dump(), std::nullopt};
  }
  if (resource == "opening-hours" && parts.size() == 6 && method == "PUT") {
    const auto request = json::parse(body, nullptr, false);
    if (!request.is_object() || request.value("storeId", "") != id || !request.contains("shifts") ||
        !request["shifts"].is_array() ||
        !std::all_of(request["shifts"].begin(), request["shifts"].end(), valid_shift)) {
      return {400, error_body("BadRequest", "shifts").dump(), std::nullopt};
    }
    merchant.shifts = request["shifts"];
    return {201, "", std::nullopt};
  }
  return {404, error_body("NotFound", "path").dump(), std::nullopt};
}

void FakeIfoodApi::set_token_lifetime_seconds(int seconds) {
  const std::lock_guard lock(mutex_);
  token_lifetime_ = seconds;
}

void FakeIfoodApi::expire_tokens() {
  const std::lock_guard lock(mutex_);
  first_valid_token_ = tokens_issued_ + 1;
}

void FakeIfoodApi::refuse_all_tokens() {
  const std::lock_guard lock(mutex_);
  refuse_all_ = true;
}

int FakeIfoodApi::tokens_issued() const {
  const std::lock_guard lock(mutex_);
  return tokens_issued_;
}

void FakeIfoodApi::fail_next(const std::string& target_part, int status, int times,
                             std::optional<int> retry_after_seconds) {
  const std::lock_guard lock(mutex_);
  faults_.push_back({target_part, status, times, retry_after_seconds});
}

void FakeIfoodApi::hold_next(const std::string& target_part) {
  const std::lock_guard lock(mutex_);
  holds_.push_back(target_part);
}

void FakeIfoodApi::add_order(const json& order, bool details_ready) {
  const std::lock_guard lock(mutex_);
  orders_[order.at("id").get<std::string>()].details = order;
  orders_[order.at("id").get<std::string>()].ready = details_ready;
}

void FakeIfoodApi::release_order(const std::string& order_id) {
  const std::lock_guard lock(mutex_);
  orders_.at(order_id).ready = true;
}

void FakeIfoodApi::push_event(const json& event) {
  const std::lock_guard lock(mutex_);
  events_.push_back(event);
}

void FakeIfoodApi::set_cancellation_reasons(const std::string& order_id, const json& reasons) {
  const std::lock_guard lock(mutex_);
  orders_.at(order_id).reasons = reasons;
}

std::vector<std::string> FakeIfoodApi::acknowledged() const {
  const std::lock_guard lock(mutex_);
  return acknowledged_;
}

std::vector<std::string> FakeIfoodApi::order_actions(const std::string& order_id) const {
  const std::lock_guard lock(mutex_);
  return orders_.at(order_id).actions;
}

std::vector<json> FakeIfoodApi::cancellation_requests(const std::string& order_id) const {
  const std::lock_guard lock(mutex_);
  return orders_.at(order_id).cancellation_requests;
}

void FakeIfoodApi::add_merchant(const json& summary, const json& status) {
  const std::lock_guard lock(mutex_);
  const auto id = summary.at("id").get<std::string>();
  merchants_[id].summary = summary;
  merchants_[id].status = status;
  merchant_order_.push_back(id);
}

json FakeIfoodApi::interruptions(const std::string& merchant_id) const {
  const std::lock_guard lock(mutex_);
  return merchants_.at(merchant_id).interruptions;
}

json FakeIfoodApi::opening_hours(const std::string& merchant_id) const {
  const std::lock_guard lock(mutex_);
  return merchants_.at(merchant_id).shifts;
}

void FakeIfoodApi::set_opening_hours(const std::string& merchant_id, const json& shifts) {
  const std::lock_guard lock(mutex_);
  merchants_.at(merchant_id).shifts = shifts;
}

std::vector<FakeIfoodApi::Recorded> FakeIfoodApi::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t FakeIfoodApi::count(const std::string& target_part) const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [&](const Recorded& recorded) {
        return recorded.target.find(target_part) != std::string::npos;
      }));
}

}  // namespace zumbra::testing
