/*
 * Turns the JSON body of a sandbox order into a MarketplaceOrder, checking each field in turn and
 * throwing bad_request at the first failure. Each field helper either returns nullopt for an
 * absent field or validates its shape and range. The main parser then checks how fields relate:
 * coordinates must come in pairs, createdAt may be at most a minute past now, and a scheduled
 * delivery must fall after creation. optional_instant is also used by the sandbox routes for their
 * own date fields.
 */
#include "marketplace/sandbox_order_input.h"

#include <algorithm>

#include "http/json_body.h"
#include "marketplace/iso_instant.h"
#include "money/cents.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

using records::bad_request;

// Length cap shared by the free-text address fields.
constexpr std::size_t kAddressChars = 200;
// One minute of tolerance for a sender whose clock runs ahead of the service's.
constexpr std::int64_t kClockSlackMs = 60'000;

// ASCII only, so any byte of a multi-byte UTF-8 character fails.
bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// An absent id gives nullopt so the caller can generate one. A present id that is empty, longer
// than 64, or has any other character is rejected rather than cleaned: "abc-1_2" passes, while
// "abc 1" fails on the space.
std::optional<std::string> external_id(const nlohmann::json& body) {
  auto id = http::optional_string(body, "ifoodOrderId");
  if (!id) return std::nullopt;
  if (id->empty() || id->size() > 64 ||
      std::find_if_not(id->begin(), id->end(), is_id_char) != id->end()) {
    throw bad_request("INVALID_FIELD",
                      "O campo \"ifoodOrderId\" aceita de 1 a 64 letras, números, \"-\" ou \"_\".");
  }
  return id;
}

// Absence and null both mean no coordinate. A number sent as a string is rejected, not parsed. The
// bounds are inclusive: a latitude of 90 passes and 90.0001 fails.
std::optional<double> coordinate(const nlohmann::json& body, std::string_view field, double limit) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_number() || it->get<double>() < -limit || it->get<double>() > limit) {
    throw bad_request("INVALID_FIELD", "O campo \"" + std::string(field) +
                                           "\" deve ser um número entre -" +
                                           std::to_string(static_cast<int>(limit)) + " e " +
                                           std::to_string(static_cast<int>(limit)) + ".");
  }
  return it->get<double>();
}

// A field that is not given counts as false.
bool flag(const nlohmann::json& body, std::string_view field) {
  return records::optional_bool(body, field).value_or(false);
}

}  // namespace

std::optional<std::int64_t> optional_instant(const nlohmann::json& body, std::string_view field) {
  const auto text = http::optional_string(body, field);
  if (!text) return std::nullopt;
  // Any text that parse_iso_instant cannot read becomes a 400 that names the field.
  const auto instant = parse_iso_instant(*text);
  if (!instant) {
    throw bad_request("INVALID_DATE", "O campo \"" + std::string(field) +
                                          "\" deve ser uma data e hora ISO-8601, como "
                                          "2026-12-15T12:00:00Z.");
  }
  return instant;
}

MarketplaceOrder parse_sandbox_order(const nlohmann::json& body, std::int64_t now_ms) {
  MarketplaceOrder order;
  // An empty external id tells the caller that the body carried no ifoodOrderId.
  order.external_id = external_id(body).value_or("");
  order.display_id = records::optional_trimmed(body, "displayId", 20);
  order.merchant_id = records::optional_trimmed(body, "merchantId", 64);
  order.merchant_name = records::optional_trimmed(body, "ifoodStoreName", 120);
  // Only these three values are accepted. When the field is absent, fulfillment is left as the
  // order's default.
  if (const auto fulfillment = http::optional_string(body, "fulfillment")) {
    if (*fulfillment != "OWN_DELIVERY" && *fulfillment != "PICKUP" &&
        *fulfillment != "IFOOD_DELIVERY") {
      throw bad_request("INVALID_FIELD",
                        "O campo \"fulfillment\" deve ser OWN_DELIVERY, PICKUP ou IFOOD_DELIVERY.");
    }
    order.fulfillment = *fulfillment;
  }
  // Street name, number and neighborhood become empty strings when absent, while the other address
  // parts stay nullopt.
  order.street_name = records::optional_trimmed(body, "streetName", kAddressChars).value_or("");
  order.street_number = records::optional_trimmed(body, "streetNumber", 20).value_or("");
  order.neighborhood = records::optional_trimmed(body, "neighborhood", kAddressChars).value_or("");
  order.complement = records::optional_trimmed(body, "complement", kAddressChars);
  order.postal_code = records::optional_trimmed(body, "postalCode", 12);
  order.reference = records::optional_trimmed(body, "reference", kAddressChars);
  order.latitude = coordinate(body, "latitude", 90);
  order.longitude = coordinate(body, "longitude", 180);
  // A latitude without a longitude, or the reverse, is rejected; leaving both out is allowed.
  if (order.latitude.has_value() != order.longitude.has_value()) {
    throw bad_request("INVALID_LOCATION", "Informe a latitude e a longitude juntas.");
  }
  order.customer_name = records::optional_trimmed(body, "customerName", 120);
  order.customer_phone = records::optional_trimmed(body, "customerPhone", 40);
  order.payment_method = records::optional_trimmed(body, "paymentMethod", 100);
  // Both amounts are parsed by the money helper, which rejects negative values.
  order.amount_to_collect_cents =
      money::optional_amount(body, "amountToCollect", money::Sign::kNonNegative);
  order.change_for_cents = money::optional_amount(body, "changeFor", money::Sign::kNonNegative);
  order.has_drink = flag(body, "hasDrink");
  order.delivery_code = records::optional_trimmed(body, "deliveryCode", 12);
  order.is_test = flag(body, "isTest");

  // A missing createdAt defaults to now. With now at 1,000,000 ms, a createdAt of 1,060,000 passes
  // and 1,060,001 fails.
  order.created_at = optional_instant(body, "createdAt").value_or(now_ms);
  if (order.created_at > now_ms + kClockSlackMs) {
    throw bad_request("INVALID_DATE", "O campo \"createdAt\" não pode estar no futuro.");
  }
  // deliveryDueAt is not compared with the creation time.
  order.delivery_due_at = optional_instant(body, "deliveryDueAt");
  order.scheduled_delivery_at = optional_instant(body, "scheduledDeliveryAt");
  // The check is strict: a scheduled time equal to createdAt is rejected too.
  if (order.scheduled_delivery_at && *order.scheduled_delivery_at <= order.created_at) {
    throw bad_request("INVALID_DATE",
                      "O campo \"scheduledDeliveryAt\" deve ser depois da criação do pedido.");
  }
  // A confirmed flag records the moment of receipt, not any time taken from the body.
  if (flag(body, "confirmed")) order.confirmed_at = now_ms;
  return order;
}

}  // namespace zumbra::marketplace
