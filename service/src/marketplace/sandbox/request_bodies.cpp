/*
 * Reads the JSON bodies of sandbox requests into typed inputs: a merchant setup, a fault, a week
 * of opening hours and an order's extras. Small readers trim and cap text, treat null like absent,
 * and check types and ranges. On the first problem they throw a 400 INVALID_FIELD with a
 * Portuguese message naming the field. Absent fields take defaults: an authorised, linked store
 * with no delay, one fault time, and three cancellation reasons.
 */
#include "marketplace/sandbox/request_bodies.h"

#include "records/request_fields.h"

namespace zumbra::marketplace::sandbox {
namespace {

using nlohmann::json;
using records::bad_request;

// Text caps are in characters and the longest delay is in seconds; the rest cap fault repeats,
// hour shifts and cancellation reasons.
constexpr std::size_t kNameChars = 120;
constexpr std::size_t kMessageChars = 300;
constexpr std::int64_t kLongestDelaySeconds = 3600;
constexpr int kMostFaultTimes = 100;
constexpr std::size_t kMostShifts = 70;
constexpr std::size_t kMostReasons = 20;

std::string quoted(std::string_view field) {
  return "\"" + std::string(field) + "\"";
}

// An absent field comes back as an empty string; the cap defaults to 300 characters, and line
// breaks are allowed.
std::string line(const json& object, std::string_view field,
                 std::size_t max_chars = kMessageChars) {
  return records::optional_trimmed(object, field, max_chars, http::TextKind::kMultiLine)
      .value_or("");
}

// Treats an explicit null like a missing field, so {"x": null} and {} read the same.
const json* member(const json& object, std::string_view field) {
  const auto it = object.find(field);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// When value is not an array, the loop runs over an empty array and all_objects stays false. An
// empty array passes.
const json& list_of_objects(const json& value, std::string_view field) {
  bool all_objects = value.is_array();
  for (const auto& item : all_objects ? value : json::array()) all_objects &= item.is_object();
  if (!all_objects) {
    throw bad_request("INVALID_FIELD",
                      "O campo " + quoted(field) + " deve ser uma lista de objetos.");
  }
  return value;
}

std::vector<ifood::Validation> validations_of(const json& holder) {
  std::vector<ifood::Validation> validations;
  const json* list = member(holder, "validations");
  if (list == nullptr) return validations;
  for (const auto& item : list_of_objects(*list, "validations")) {
    // Each validation keeps state up to 20 characters and message and subtitle up to 300; missing
    // ones are empty.
    validations.push_back({line(item, "state", 20), line(item, "message"), line(item, "subtitle")});
  }
  return validations;
}

std::vector<ifood::OperationStatus> operations_of(const json& list) {
  std::vector<ifood::OperationStatus> operations;
  for (const auto& item : list_of_objects(list, "operations")) {
    ifood::OperationStatus operation;
    operation.operation = line(item, "operation", 40);
    // operation is the one required field. The others default to ifood-app, unknown availability
    // and state OK.
    if (operation.operation.empty()) {
      throw bad_request("INVALID_FIELD", "Cada operação precisa do campo \"operation\".");
    }
    operation.sales_channel =
        records::optional_trimmed(item, "salesChannel", 40).value_or("ifood-app");
    operation.available = records::optional_bool(item, "available");
    operation.state = records::optional_trimmed(item, "state", 20).value_or("OK");
    operation.message = line(item, "message");
    operation.subtitle = line(item, "subtitle");
    operation.validations = validations_of(item);
    operations.push_back(std::move(operation));
  }
  return operations;
}

// `state` names the store's situation; `open` is the older short form of the same thing.
void read_situation(const json& body, MerchantSetup& setup) {
  const auto open = body.find("open");
  const json* state = member(body, "state");
  // open is found even when null, so {"open": null, "state": "OK"} is refused too, while a null
  // state counts as absent.
  if (open != body.end() && state != nullptr) {
    throw bad_request("INVALID_FIELD", "Informe \"state\" ou \"open\", não os dois.");
  }
  if (state != nullptr) {
    const auto named =
        state->is_string() ? store_state_named(state->get<std::string>()) : std::nullopt;
    if (!named) {
      throw bad_request("INVALID_FIELD",
                        "O campo \"state\" deve ser OK, WARNING, CLOSED ou ERROR.");
    }
    setup.state = *named;
  } else if (open != body.end()) {
    const auto flag = records::optional_bool(body, "open");
    // open: null marks the state unknown and leaves it CLOSED; true gives OK and false gives
    // CLOSED.
    setup.state_unknown = !flag.has_value();
    setup.state = flag.value_or(false) ? StoreState::kOk : StoreState::kClosed;
  }
}

// Only the listed text fields and address parts are kept; other keys are dropped.
json registration_of(const json& body) {
  const json* given = member(body, "registration");
  if (given == nullptr) return json::object();
  if (!given->is_object()) {
    throw bad_request("INVALID_FIELD", "O campo \"registration\" deve ser um objeto.");
  }
  json registration = json::object();
  for (const char* field : {"name", "corporateName", "description"}) {
    if (auto text = records::optional_trimmed(*given, field, kMessageChars)) {
      registration[field] = *text;
    }
  }
  if (const json* address = member(*given, "address")) {
    if (!address->is_object()) {
      throw bad_request("INVALID_FIELD", "O campo \"address\" deve ser um objeto.");
    }
    json kept = json::object();
    for (const char* field : {"street", "number", "district", "city", "state", "postalCode"}) {
      if (auto text = records::optional_trimmed(*address, field, kMessageChars)) {
        kept[field] = *text;
      }
    }
    registration["address"] = kept;
  }
  return registration;
}

std::int64_t whole_number(const json& body, std::string_view field, std::int64_t low,
                          std::int64_t high, std::int64_t otherwise) {
  const json* value = member(body, field);
  if (value == nullptr) return otherwise;
  // Only JSON integers pass, so 1.5 and "10" are refused. With low 0 and high 3600, a value of
  // 3601 throws.
  if (!value->is_number_integer() || value->get<std::int64_t>() < low ||
      value->get<std::int64_t>() > high) {
    throw bad_request("INVALID_FIELD", "O campo " + quoted(field) +
                                           " deve ser um número inteiro de " + std::to_string(low) +
                                           " a " + std::to_string(high) + ".");
  }
  return value->get<std::int64_t>();
}

json customer_of(const json& details) {
  const json* customer = member(details, "customer");
  if (customer == nullptr) return nullptr;
  if (!customer->is_object()) {
    throw bad_request("INVALID_FIELD", "O campo \"customer\" deve ser um objeto ou null.");
  }
  json kept = json::object();
  for (const char* field : {"documentNumber", "documentType"}) {
    const auto text = records::optional_trimmed(*customer, field, 40);
    // Both document fields are always present, null when missing, so the saved customer has a
    // fixed shape.
    kept[field] = text ? json(*text) : json(nullptr);
  }
  return kept;
}

json amount_or_null(const json& holder, std::string_view field) {
  const json* value = member(holder, field);
  if (value == nullptr) return nullptr;
  // Any JSON number is accepted, whole or not.
  if (!value->is_number()) {
    throw bad_request("INVALID_FIELD", "O campo " + quoted(field) + " deve ser um valor em reais.");
  }
  return *value;
}

json object_member(const json& holder, std::string_view field) {
  const json* value = member(holder, field);
  if (value == nullptr) return json::object();
  if (!value->is_object()) {
    throw bad_request("INVALID_FIELD", "O campo " + quoted(field) + " deve ser um objeto.");
  }
  return *value;
}

json list_member(const json& holder, std::string_view field) {
  const json* value = member(holder, field);
  return value == nullptr ? json::array() : list_of_objects(*value, field);
}

// The details in the shape the console reads, every part present (empty when not given).
json details_of(const json& given) {
  // Missing payments or total read as empty objects, so their inner members come out as an empty
  // list and a null amount.
  const json payments = object_member(given, "payments");
  const json total = object_member(given, "total");
  const auto observations =
      records::optional_trimmed(given, "deliveryObservations", 500, http::TextKind::kMultiLine);
  return {{"payments", {{"methods", list_member(payments, "methods")}}},
          {"total", {{"orderAmount", amount_or_null(total, "orderAmount")}}},
          {"benefits", list_member(given, "benefits")},
          {"items", list_member(given, "items")},
          {"deliveryObservations", observations ? json(*observations) : json(nullptr)},
          {"additionalFees", list_member(given, "additionalFees")}};
}

std::vector<ifood::CancellationReason> reasons_of(const json& body) {
  const json* given = member(body, "cancellationReasons");
  // An absent field gives the three defaults, while an empty list gives no reasons at all.
  if (given == nullptr) return default_cancellation_reasons();
  if (given->size() > kMostReasons) {
    throw bad_request("INVALID_FIELD", "Informe no máximo 20 motivos de cancelamento.");
  }
  std::vector<ifood::CancellationReason> reasons;
  for (const auto& item : list_of_objects(*given, "cancellationReasons")) {
    auto code = records::optional_trimmed(item, "cancelCodeId", 64);
    auto description = records::optional_trimmed(item, "description", kMessageChars);
    // Each reason needs both parts; one missing rejects the whole body.
    if (!code || !description) {
      throw bad_request(
          "INVALID_FIELD",
          "Cada motivo de cancelamento precisa de \"cancelCodeId\" e \"description\".");
    }
    reasons.push_back({std::move(*code), std::move(*description)});
  }
  return reasons;
}

}  // namespace

MerchantInput read_merchant_body(const json& body) {
  MerchantInput input;
  // name and ifoodName stay empty optionals when absent, each capped at 120 characters.
  input.name = records::optional_trimmed(body, "name", kNameChars);
  input.ifood_name = records::optional_trimmed(body, "ifoodName", kNameChars);
  input.registration = registration_of(body);
  // authorised and link are true unless the body says otherwise.
  input.authorised = records::optional_bool(body, "authorised").value_or(true);
  input.link = records::optional_bool(body, "link").value_or(true);
  // Seconds from 0 to 3600, kept as milliseconds: 90 becomes 90000.
  input.visibility_delay_ms =
      whole_number(body, "visibilityDelaySeconds", 0, kLongestDelaySeconds, 0) * 1000;
  read_situation(body, input.setup);
  input.setup.message = line(body, "message");
  input.setup.subtitle = line(body, "subtitle");
  input.setup.validations = validations_of(body);
  if (const json* operations = member(body, "operations")) {
    input.setup.operations = operations_of(*operations);
  }
  return input;
}

FaultInput read_fault_body(const json& body) {
  FaultInput input;
  const auto operation =
      fault_operation_named(records::optional_trimmed(body, "operation", 40).value_or(""));
  if (!operation) {
    throw bad_request("INVALID_FIELD",
                      "O campo \"operation\" deve ser merchants, merchant, status, interruptions, "
                      "hours, order-details, reasons, cancellation, tell ou any.");
  }
  input.operation = *operation;
  input.fault.code = records::optional_trimmed(body, "code", 40).value_or("");
  // Checks the code by building a failure for a merchant subject; only the seven codes
  // outcome_of_code knows pass.
  if (!failure_of_code(input.fault.code, ifood::Subject::kMerchant, std::nullopt)) {
    throw bad_request("INVALID_FIELD",
                      "O campo \"code\" deve ser IFOOD_UNAVAILABLE, IFOOD_RATE_LIMITED, "
                      "IFOOD_NOT_RELEASED, IFOOD_NOT_FOUND, IFOOD_REJECTED, "
                      "IFOOD_CREDENTIALS_REJECTED ou IFOOD_NOT_CONFIGURED.");
  }
  // times may be 0, which FaultPlan::add treats as clearing the operation's fault; absent means 1.
  input.fault.times = static_cast<int>(whole_number(body, "times", 0, kMostFaultTimes, 1));
  // Set only when given, because whole_number's default of 1 would otherwise always add a retry
  // delay.
  if (member(body, "retryAfterSeconds") != nullptr) {
    input.fault.retry_after_seconds =
        static_cast<int>(whole_number(body, "retryAfterSeconds", 1, kLongestDelaySeconds, 1));
  }
  return input;
}

std::vector<ifood::HoursInterval> read_hours_body(const json& body) {
  const json* shifts = member(body, "shifts");
  // Unlike the other lists, shifts is required; null, a non-list, or more than 70 entries are
  // refused.
  if (shifts == nullptr || !shifts->is_array() || shifts->size() > kMostShifts) {
    throw bad_request("INVALID_FIELD", "O campo \"shifts\" deve ser uma lista de até 70 horários.");
  }
  std::vector<ifood::HoursInterval> week;
  for (const auto& item : list_of_objects(*shifts, "shifts")) {
    week.push_back({line(item, "dayOfWeek", 10), line(item, "start", 5), line(item, "end", 5)});
  }
  // week_problem decides whether the week is acceptable; any problem rejects the whole body.
  if (ifood::week_problem(week)) {
    throw bad_request("INVALID_FIELD",
                      "Horários inválidos: use dias MONDAY a SUNDAY, horas HH:MM, fim depois do "
                      "início (00:00 é meia-noite) e nenhum horário sobreposto no mesmo dia.");
  }
  return week;
}

OrderExtras read_order_extras(const json& body) {
  OrderExtras extras;
  // The customer is read from inside details, while the reasons come from the body itself.
  const json given = object_member(body, "details");
  extras.details = details_of(given);
  extras.customer = customer_of(given);
  extras.cancellation_reasons = reasons_of(body);
  return extras;
}

// Used when a body names no reasons.
std::vector<ifood::CancellationReason> default_cancellation_reasons() {
  return {{"501", "Problemas de sistema"},
          {"503", "Item indisponível"},
          {"506", "Loja sem entregador disponível"}};
}

}  // namespace zumbra::marketplace::sandbox
