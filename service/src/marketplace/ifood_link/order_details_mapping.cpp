/*
 * Builds the console's order-details object from iFood's raw order details, with one helper per
 * section that reads only the fields the panel shows and keeps iFood's key names.
 * details_for_console calls each helper once and nests their results. Nested lists (a benefit's
 * sponsors, an item's options and their customizations, a fee's liabilities) are built first and
 * then moved into the entry that holds them. Every field is read through member and the *_or_null
 * helpers, so each entry always carries the same keys whatever iFood sent.
 */
#include "marketplace/ifood_link/order_details_mapping.h"

#include "marketplace/ifood_link/ifood_json.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using nlohmann::json;

// Only the document number and type are passed on. A customer that is absent or not an object
// becomes a single null, not an object holding two nulls.
json customer_of(const json& details) {
  const auto& customer = member(details, "customer");
  if (!customer.is_object()) return nullptr;
  return {{"documentNumber", text_or_null(member(customer, "documentNumber"))},
          {"documentType", text_or_null(member(customer, "documentType"))}};
}

// Takes the payments object, not the whole details. Card brand, wallet name and cash change are
// read one level down, so every entry carries all six keys whatever kind of method it is.
json payment_methods(const json& payments) {
  json methods = json::array();
  for (const auto& method : list(member(payments, "methods"))) {
    methods.push_back({{"method", text_or_null(member(method, "method"))},
                       {"type", text_or_null(member(method, "type"))},
                       {"value", number_or_null(member(method, "value"))},
                       {"brand", text_or_null(member(member(method, "card"), "brand"))},
                       {"wallet", text_or_null(member(member(method, "wallet"), "name"))},
                       {"changeFor", number_or_null(member(member(method, "cash"), "changeFor"))}});
  }
  return methods;
}

// The campaign name is lifted from the nested campaign object, and each sponsorship value becomes
// a sponsor with a name and a value.
json benefits_of(const json& details) {
  json benefits = json::array();
  for (const auto& benefit : list(member(details, "benefits"))) {
    json sponsors = json::array();
    for (const auto& sponsor : list(member(benefit, "sponsorshipValues"))) {
      sponsors.push_back({{"name", text_or_null(member(sponsor, "name"))},
                          {"value", number_or_null(member(sponsor, "value"))}});
    }
    benefits.push_back({{"target", text_or_null(member(benefit, "target"))},
                        {"value", number_or_null(member(benefit, "value"))},
                        {"campaignName", text_or_null(member(member(benefit, "campaign"), "name"))},
                        {"sponsors", std::move(sponsors)}});
  }
  return benefits;
}

// This is the shared shape of an option and of a customization. Items carry totalPrice and
// observations instead, so they are built with their own literal.
json priced_line(const json& line) {
  return {{"quantity", number_or_null(member(line, "quantity"))},
          {"name", text_or_null(member(line, "name"))},
          {"price", number_or_null(member(line, "price"))}};
}

// Items nest three levels deep: item, options, customizations. Each option starts as a priced line
// and then receives its customizations list, so an option without customizations still carries an
// empty array.
json items_of(const json& details) {
  json items = json::array();
  for (const auto& item : list(member(details, "items"))) {
    json options = json::array();
    for (const auto& option : list(member(item, "options"))) {
      json customizations = json::array();
      for (const auto& customization : list(member(option, "customizations"))) {
        customizations.push_back(priced_line(customization));
      }
      json line = priced_line(option);
      line["customizations"] = std::move(customizations);
      options.push_back(std::move(line));
    }
    items.push_back({{"quantity", number_or_null(member(item, "quantity"))},
                     {"name", text_or_null(member(item, "name"))},
                     {"totalPrice", number_or_null(member(item, "totalPrice"))},
                     {"observations", text_or_null(member(item, "observations"))},
                     {"options", std::move(options)}});
  }
  return items;
}

// Each fee keeps its description and value and lists who bears it, by name and percentage.
json fees_of(const json& details) {
  json fees = json::array();
  for (const auto& fee : list(member(details, "additionalFees"))) {
    json liabilities = json::array();
    for (const auto& liability : list(member(fee, "liabilities"))) {
      liabilities.push_back({{"name", text_or_null(member(liability, "name"))},
                             {"percentage", number_or_null(member(liability, "percentage"))}});
    }
    fees.push_back({{"description", text_or_null(member(fee, "description"))},
                    {"value", number_or_null(member(fee, "value"))},
                    {"liabilities", std::move(liabilities)}});
  }
  return fees;
}

}  // namespace

// Payments and total are wrapped in objects, so the console reads payments.methods and
// total.orderAmount. The delivery observations move up to the top level as deliveryObservations.
json details_for_console(const json& details) {
  return {
      {"customer", customer_of(details)},
      {"payments", {{"methods", payment_methods(member(details, "payments"))}}},
      {"total", {{"orderAmount", number_or_null(member(member(details, "total"), "orderAmount"))}}},
      {"benefits", benefits_of(details)},
      {"items", items_of(details)},
      {"deliveryObservations", text_or_null(member(member(details, "delivery"), "observations"))},
      {"additionalFees", fees_of(details)}};
}

}  // namespace zumbra::marketplace::ifood_link
