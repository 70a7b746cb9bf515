/*
 * Turns the bodies of iFood's answers into the service's structs, or keeps them as JSON after a
 * shape check. Every reader parses through parsed, which throws std::invalid_argument when the
 * text is not JSON; the list readers also require an array. Fields are read through text, which
 * gives an empty string for anything missing or not a string. So a malformed item mostly yields
 * empty fields rather than an error. read_status builds the store's Availability from the entries
 * that read_operation decodes.
 */
#include "marketplace/ifood/ifood_replies.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zumbra::marketplace::ifood {
namespace {

nlohmann::json parsed(std::string_view body) {
  // With exceptions turned off, bad input yields a discarded value, which becomes the one error
  // type the readers throw.
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) throw std::invalid_argument("the answer is not JSON");
  return json;
}

nlohmann::json parsed_list(std::string_view body) {
  auto json = parsed(body);
  if (!json.is_array()) throw std::invalid_argument("the answer is not a list");
  return json;
}

std::string text(const nlohmann::json& object, const char* name) {
  // This check also guards list items that are not objects, so callers need not check each item.
  if (!object.is_object()) return {};
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string lower(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value;
}

// iFood writes a status message as {title, subtitle, description}; the title is the sentence.
void read_message(const nlohmann::json& holder, std::string& message, std::string& subtitle) {
  const auto found = holder.find("message");
  if (found == holder.end()) return;
  // A plain string message is taken whole, and an object gives its title and subtitle. Any other
  // type leaves both outputs untouched.
  if (found->is_string()) {
    message = found->get<std::string>();
  } else if (found->is_object()) {
    message = text(*found, "title");
    subtitle = text(*found, "subtitle");
  }
}

OperationStatus read_operation(const nlohmann::json& item) {
  OperationStatus operation;
  operation.operation = lower(text(item, "operation"));
  const std::string channel = text(item, "salesChannel");
  operation.sales_channel = channel == "IFOOD" ? "ifood-app" : channel;
  // A missing or non-boolean available stays empty, meaning unknown, and read_status treats that
  // apart from false.
  if (const auto available = item.find("available");
      available != item.end() && available->is_boolean()) {
    operation.available = available->get<bool>();
  }
  operation.state = text(item, "state");
  read_message(item, operation.message, operation.subtitle);
  if (const auto validations = item.find("validations");
      validations != item.end() && validations->is_array()) {
    for (const auto& entry : *validations) {
      if (!entry.is_object()) continue;
      Validation validation;
      validation.state = text(entry, "state");
      read_message(entry, validation.message, validation.subtitle);
      operation.validations.push_back(std::move(validation));
    }
  }
  return operation;
}

}  // namespace

std::vector<MerchantSummary> read_merchants(std::string_view body) {
  std::vector<MerchantSummary> merchants;
  for (const auto& item : parsed_list(body)) {
    MerchantSummary merchant{text(item, "id"), text(item, "name"), text(item, "corporateName")};
    // Items without an id are dropped, including items that are not objects.
    if (!merchant.id.empty()) merchants.push_back(std::move(merchant));
  }
  return merchants;
}

nlohmann::json read_merchant(std::string_view body) {
  auto json = parsed(body);
  if (!json.is_object()) throw std::invalid_argument("the store answer is not an object");
  return json;
}

Availability read_status(std::string_view body) {
  Availability availability;
  for (const auto& item : parsed_list(body)) {
    if (item.is_object()) availability.operations.push_back(read_operation(item));
  }
  if (availability.operations.empty()) return availability;
  // If any operation is selling, the store is open. If every operation is unknown, open stays
  // empty. Only when some operation is known to be closed is open set to false, with the first
  // non-empty message. For example, one entry with available false and message "Fechada" plus one
  // entry without available give open false and message "Fechada".
  const auto selling = std::find_if(
      availability.operations.begin(), availability.operations.end(),
      [](const OperationStatus& operation) { return operation.available == std::optional(true); });
  if (selling != availability.operations.end()) {
    availability.open = true;
    return availability;
  }
  const auto all_unknown = std::all_of(
      availability.operations.begin(), availability.operations.end(),
      [](const OperationStatus& operation) { return !operation.available.has_value(); });
  if (all_unknown) return availability;
  availability.open = false;
  for (const auto& operation : availability.operations) {
    if (!operation.message.empty()) {
      availability.message = operation.message;
      break;
    }
  }
  return availability;
}

std::vector<Interruption> read_interruptions(std::string_view body) {
  std::vector<Interruption> interruptions;
  for (const auto& item : parsed_list(body)) {
    // Items that are not objects are skipped here, while read_merchants drops them through their
    // empty id.
    if (!item.is_object()) continue;
    interruptions.push_back(
        {text(item, "id"), text(item, "description"), text(item, "start"), text(item, "end")});
  }
  return interruptions;
}

Interruption read_interruption(std::string_view body) {
  const auto item = parsed(body);
  if (!item.is_object()) throw std::invalid_argument("the pause answer is not an object");
  return {text(item, "id"), text(item, "description"), text(item, "start"), text(item, "end")};
}

std::vector<CancellationReason> read_cancellation_reasons(int http_status, std::string_view body) {
  // A 204 or an empty body is never parsed, so it gives no reasons instead of throwing.
  if (http_status == 204 || body.empty()) return {};
  std::vector<CancellationReason> reasons;
  for (const auto& item : parsed_list(body)) {
    CancellationReason reason{text(item, "cancelCodeId"), text(item, "description")};
    if (!reason.cancel_code_id.empty()) reasons.push_back(std::move(reason));
  }
  return reasons;
}

nlohmann::json read_order(std::string_view body) {
  auto json = parsed(body);
  // An object without a string id is refused just like a body that is not JSON.
  if (!json.is_object() || text(json, "id").empty()) {
    throw std::invalid_argument("the order answer has no id");
  }
  return json;
}

}  // namespace zumbra::marketplace::ifood
