/*
 * Builds the JSON answers of the iFood stores page. merchant_list_json sorts the stored links by
 * name and merchant id and pairs each with its state from the link's report, matched by merchant
 * id. merchant_detail_json copies chosen fields out of iFood's raw registration object, giving
 * null for any that are missing or not text or numbers. Pause and cancel-reason lists are mapped
 * entry by entry, with pauses sorted first. Empty texts become null throughout.
 */
#include "marketplace/ifood_routes/merchant_json.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "records/iso_time.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;

// Blank and absent texts both reach the console as null.
json text_or_null(const std::string& text) {
  return text.empty() ? json(nullptr) : json(text);
}

// Both nothing and an empty string become null.
json optional_text(const std::optional<std::string>& text) {
  return text && !text->empty() ? json(*text) : json(nullptr);
}

json optional_flag(const std::optional<bool>& flag) {
  return flag ? json(*flag) : json(nullptr);
}

// A registration field iFood may leave out, or give as a number (street numbers, postal codes).
json field_of(const json& object, const char* key) {
  // A non-object, such as a null address, gives null for every field instead of throwing.
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // A number passes through as a number. Booleans, arrays and objects become null.
  if (it == object.end() || !(it->is_string() || it->is_number())) return nullptr;
  return *it;
}

const MerchantState* state_of(const std::vector<MerchantState>& states,
                              const std::string& merchant_id) {
  // If states repeat a merchant id, the first match is used.
  const auto found = std::find_if(states.begin(), states.end(), [&](const MerchantState& state) {
    return state.merchant_id == merchant_id;
  });
  return found == states.end() ? nullptr : &*found;
}

// Taken by value, so the caller's vector keeps its order. Two links both named "Centro" are
// ordered by merchant id, so the list order stays fixed between calls.
std::vector<MerchantLink> by_name(std::vector<MerchantLink> links) {
  std::sort(links.begin(), links.end(), [](const MerchantLink& a, const MerchantLink& b) {
    return std::tie(a.name, a.merchant_id) < std::tie(b.name, b.merchant_id);
  });
  return links;
}

json operation_json(const ifood::OperationStatus& operation) {
  json validations = json::array();
  for (const ifood::Validation& validation : operation.validations) {
    validations.push_back({{"state", text_or_null(validation.state)},
                           {"message", text_or_null(validation.message)},
                           {"subtitle", text_or_null(validation.subtitle)}});
  }
  json entry = {{"operation", text_or_null(operation.operation)},
                {"salesChannel", text_or_null(operation.sales_channel)},
                {"message", text_or_null(operation.message)},
                {"subtitle", text_or_null(operation.subtitle)},
                {"state", text_or_null(operation.state)},
                {"validations", validations}};
  // Left out when iFood did not say: the page reads that as "Sem informação".
  if (operation.available) entry["available"] = *operation.available;
  return entry;
}

}  // namespace

json merchant_list_json(const std::vector<MerchantLink>& links,
                        const std::vector<MerchantState>& states) {
  json list = json::array();
  for (const MerchantLink& link : by_name(links)) {
    const MerchantState* state = state_of(states, link.merchant_id);
    // iFood's name from the report wins when present. Otherwise the name stored on the link is
    // used.
    const std::optional<std::string>& ifood_name =
        state && state->ifood_name ? state->ifood_name : link.ifood_name;
    list.push_back({{"merchantId", link.merchant_id},
                    {"name", link.name},
                    {"ifoodName", optional_text(ifood_name)},
                    {"linked", state != nullptr && state->authorised},
                    {"open", state ? optional_flag(state->open) : json(nullptr)},
                    {"message", state ? text_or_null(state->message) : json(nullptr)}});
  }
  return list;
}

json merchant_detail_json(const std::string& name, const MerchantDetail& detail) {
  const json& registration = detail.registration;
  // The address is null when registration is not an object or has no address, and field_of then
  // makes every address field null.
  const json address = registration.is_object() && registration.contains("address")
                           ? registration["address"]
                           : json(nullptr);
  json operations = json::array();
  for (const ifood::OperationStatus& operation : detail.operations) {
    operations.push_back(operation_json(operation));
  }
  return {{"name", name},
          {"open", optional_flag(detail.open)},
          {"message", text_or_null(detail.message)},
          {"ifood",
           {{"name", field_of(registration, "name")},
            {"corporateName", field_of(registration, "corporateName")},
            {"description", field_of(registration, "description")},
            {"address",
             {{"street", field_of(address, "street")},
              {"number", field_of(address, "number")},
              {"district", field_of(address, "district")},
              {"city", field_of(address, "city")},
              {"state", field_of(address, "state")},
              {"postalCode", field_of(address, "postalCode")}}}}},
          {"operations", operations}};
}

json pause_json(const Pause& pause) {
  return {{"id", pause.id},
          {"description", pause.description},
          {"start", records::iso_utc(pause.start_ms)},
          {"end", records::iso_utc(pause.end_ms)}};
}

json pause_list_json(std::vector<Pause> pauses) {
  // Ties on start are broken by end, then id, so pauses with equal instants keep a fixed order.
  std::sort(pauses.begin(), pauses.end(), [](const Pause& a, const Pause& b) {
    return std::tie(a.start_ms, a.end_ms, a.id) < std::tie(b.start_ms, b.end_ms, b.id);
  });
  json list = json::array();
  for (const Pause& pause : pauses) list.push_back(pause_json(pause));
  return list;
}

json cancel_reasons_json(const std::vector<CancelReason>& reasons) {
  json list = json::array();
  // Reasons keep the order in which the link returned them.
  for (const CancelReason& reason : reasons) {
    list.push_back({{"cancelCodeId", reason.code}, {"description", reason.description}});
  }
  return list;
}

}  // namespace zumbra::marketplace
