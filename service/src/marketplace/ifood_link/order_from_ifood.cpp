/*
 * Turns iFood's order details into the MarketplaceOrder the service takes in. order_from_ifood
 * checks the two ids, then picks the fulfillment first, because it decides whether an address is
 * read and which due time applies. Small readers then fill in the customer, payment, test flag and
 * times. Optional text goes through non_blank, so a blank string counts as absent. Times are
 * parsed from ISO text, and only the missing ids throw.
 */
#include "marketplace/ifood_link/order_from_ifood.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "marketplace/ifood_link/ifood_json.h"
#include "marketplace/iso_instant.h"

namespace zumbra::marketplace::ifood_link {
namespace {

// Used for the street fields, which the order keeps as plain strings, so a missing value becomes
// an empty string rather than absent.
std::string text_or_empty(const nlohmann::json& value) {
  return text(value).value_or("");
}

// Text made only of spaces, tabs, CR or LF counts as absent. Kept text is not trimmed, so " 12 "
// stays as it is.
std::optional<std::string> non_blank(const nlohmann::json& value) {
  auto read = text(value);
  if (!read || read->find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  return read;
}

// Text that is missing or does not parse gives nullopt, and each caller either falls back or
// leaves the field unset.
std::optional<std::int64_t> instant(const nlohmann::json& value) {
  const auto written = text(value);
  return written ? parse_iso_instant(*written) : std::nullopt;
}

// iFood may give its own call-centre number with a locator the courier must key in.
std::optional<std::string> customer_phone(const nlohmann::json& customer) {
  // The phone is either a plain string or an object with a number and a localizer. For example,
  // number "0800 100" with localizer "4321" gives "0800 100 localizador 4321". A localizer without
  // a number gives no phone.
  const auto& phone = member(customer, "phone");
  auto number = phone.is_string() ? non_blank(phone) : non_blank(member(phone, "number"));
  if (!number) return std::nullopt;
  if (const auto locator = non_blank(member(phone, "localizer"))) {
    *number += " localizador " + *locator;
  }
  return number;
}

// An explicit type decides alone: only "OFFLINE" counts as paid on delivery. Without a type, only
// a boolean prepaid that is false counts as offline.
bool is_offline(const nlohmann::json& method) {
  const auto type = text(member(method, "type"));
  if (type) return *type == "OFFLINE";
  const auto& prepaid = member(method, "prepaid");
  return prepaid.is_boolean() && !prepaid.get<bool>();
}

// Codes are joined with a comma and no space; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& codes) {
  std::string all;
  for (const auto& code : codes) {
    if (!all.empty()) all += ",";
    all += code;
  }
  return all;
}

// What the courier collects: the methods paid on delivery, or iFood's pending total when the
// methods do not say. When nothing is collected the payment line lists every method.
void read_payments(const nlohmann::json& payments, MarketplaceOrder& order) {
  // Worked example: CREDIT paid online for 30 and CASH offline for 20 with changeFor 50. All codes
  // become CREDIT,CASH, the offline total becomes 2000 cents and the change 5000. The result is
  // amount_to_collect 2000 and payment_method "CASH".
  std::vector<std::string> all_codes;
  std::vector<std::string> offline_codes;
  std::optional<std::int64_t> offline_total;
  for (const auto& method : list(member(payments, "methods"))) {
    const auto code = non_blank(member(method, "method"));
    if (code) all_codes.push_back(*code);
    if (!is_offline(method)) continue;
    if (code) offline_codes.push_back(*code);
    if (const auto value = cents(member(method, "value"))) {
      // The total exists only once an offline method has a value, and each offline value adds to
      // it.
      offline_total = offline_total.value_or(0) + *value;
    }
    if (const auto change = cents(member(member(method, "cash"), "changeFor"));
        change && *change > 0) {
      // Only a positive change counts; with several cash methods, the last one wins.
      order.change_for_cents = change;
    }
  }
  // The pending total is consulted only when no offline method gave a value.
  if (!offline_total) {
    const auto pending = cents(member(payments, "pending"));
    if (pending && *pending > 0) offline_total = pending;
  }
  // A total of zero or less means nothing is collected, and payment_method then keeps every
  // method's code.
  if (offline_total && *offline_total > 0) {
    order.amount_to_collect_cents = offline_total;
    // When the total came from pending and no method was offline, the list keeps every code.
    if (!offline_codes.empty()) all_codes = offline_codes;
  }
  if (!all_codes.empty()) order.payment_method = joined(all_codes);
}

void read_address(const nlohmann::json& address, MarketplaceOrder& order) {
  order.street_name = text_or_empty(member(address, "streetName"));
  order.street_number = text_or_empty(member(address, "streetNumber"));
  order.neighborhood = text_or_empty(member(address, "neighborhood"));
  order.complement = non_blank(member(address, "complement"));
  order.postal_code = non_blank(member(address, "postalCode"));
  order.reference = non_blank(member(address, "reference"));
  const auto& coordinates = member(address, "coordinates");
  const auto latitude = number(member(coordinates, "latitude"));
  const auto longitude = number(member(coordinates, "longitude"));
  // Coordinates are kept only as a pair within the valid ranges. If either one is missing or out
  // of range, both are dropped.
  if (latitude && longitude && *latitude >= -90 && *latitude <= 90 && *longitude >= -180 &&
      *longitude <= 180) {
    order.latitude = latitude;
    order.longitude = longitude;
  }
}

}  // namespace

// A missing orderType counts as DELIVERY. Comparing the optional with "IFOOD" is false when
// deliveredBy is absent, so such orders are OWN_DELIVERY.
std::string fulfillment_of(const nlohmann::json& details) {
  const auto type = text(member(details, "orderType")).value_or("DELIVERY");
  if (type == "TAKEOUT" || type == "DINE_IN" || type == "INDOOR") return "PICKUP";
  if (text(member(member(details, "delivery"), "deliveredBy")) == "IFOOD") return "IFOOD_DELIVERY";
  return "OWN_DELIVERY";
}

MarketplaceOrder order_from_ifood(const nlohmann::json& details, std::int64_t now_ms) {
  const auto id = non_blank(member(details, "id"));
  const auto& merchant = member(details, "merchant");
  const auto merchant_id = non_blank(member(merchant, "id"));
  // Nothing is built before this check, so a bad order yields no partial result.
  if (!id || !merchant_id) {
    throw std::invalid_argument("the order's details lack its id or its store's id");
  }
  MarketplaceOrder order;
  order.external_id = *id;
  order.display_id = non_blank(member(details, "displayId"));
  order.merchant_id = merchant_id;
  order.merchant_name = non_blank(member(merchant, "name"));
  order.fulfillment = fulfillment_of(details);

  const auto& delivery = member(details, "delivery");
  // Pickups skip the address, which leaves the street fields empty and the coordinates unset.
  if (order.fulfillment != "PICKUP") read_address(member(delivery, "deliveryAddress"), order);

  const auto& customer = member(details, "customer");
  order.customer_name = non_blank(member(customer, "name"));
  order.customer_phone = customer_phone(customer);
  read_payments(member(details, "payments"), order);

  const auto& is_test = member(details, "isTest");
  order.is_test = is_test.is_boolean() && is_test.get<bool>();
  // A missing or unreadable createdAt falls back to now_ms, which the scheduled check below
  // compares against.
  order.created_at = instant(member(details, "createdAt")).value_or(now_ms);
  order.delivery_due_at = order.fulfillment == "PICKUP"
                              ? instant(member(member(details, "takeout"), "takeoutDateTime"))
                              : instant(member(delivery, "deliveryDateTime"));
  if (text(member(details, "orderTiming")) == "SCHEDULED") {
    const auto scheduled = instant(member(member(details, "schedule"), "deliveryDateTimeStart"));
    // The schedule counts only if it starts strictly after creation. For example, created at 10:00
    // with a start of 09:55 leaves scheduled_delivery_at unset.
    if (scheduled && *scheduled > order.created_at) order.scheduled_delivery_at = scheduled;
  }
  return order;
}

}  // namespace zumbra::marketplace::ifood_link
