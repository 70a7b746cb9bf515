/*
 * Reads a hand-entered order from its JSON body into ManualOrderInput, trimming each text field to
 * a length cap and throwing a 400 at the first rule broken. Fields are checked in a fixed order,
 * so an empty address is reported before any payment or timing error.
 */
#include "orders/manual_order.h"

#include <cmath>

#include "http/json_body.h"
#include "money/cents.h"
#include "orders/customer_phone.h"
#include "records/request_fields.h"

namespace zumbra::orders {
namespace {

// Length caps handed to optional_trimmed; kMaxDeliveryMinutes is one day in minutes, 1440.
constexpr std::size_t kShortText = 120;
constexpr std::size_t kLongText = 300;
constexpr double kMaxDeliveryMinutes = 24 * 60;

}  // namespace

ManualOrderInput parse_manual_order(const nlohmann::json& body) {
  using records::bad_request;
  using records::optional_trimmed;
  ManualOrderInput in;
  in.street_name = optional_trimmed(body, "streetName", kLongText).value_or("");
  in.street_number = optional_trimmed(body, "streetNumber", kShortText).value_or("");
  if (in.street_name.empty() || in.street_number.empty()) {
    throw bad_request("ADDRESS_REQUIRED", "Informe a rua e o número.");
  }
  in.neighborhood = optional_trimmed(body, "neighborhood", kShortText).value_or("");
  in.postal_code = optional_trimmed(body, "postalCode", 20);
  in.location_token = optional_trimmed(body, "locationToken", 256);
  in.complement = optional_trimmed(body, "complement", kShortText);
  in.reference = optional_trimmed(body, "reference", kLongText);
  in.customer_name = optional_trimmed(body, "customerName", kShortText);
  in.customer_phone = optional_trimmed(body, "customerPhone", kCustomerPhoneChars);

  in.amount_to_collect_cents =
      money::optional_amount(body, "amountToCollect", money::Sign::kPositive);
  in.payment_method = optional_trimmed(body, "paymentMethod", 10);
  if (in.payment_method && *in.payment_method != "CASH" && *in.payment_method != "CREDIT" &&
      *in.payment_method != "PIX") {
    throw bad_request("INVALID_PAYMENT_METHOD",
                      "Forma de pagamento inválida. Use dinheiro, cartão ou Pix na entrega.");
  }
  // Amount and method come together or not at all: an amount of 3000 cents with no method is
  // refused, and an order with neither is taken as already paid.
  if (in.amount_to_collect_cents.has_value() != in.payment_method.has_value()) {
    throw bad_request("PAYMENT_INCOMPLETE",
                      "Informe o valor total junto com a forma de pagamento, ou nenhum dos dois "
                      "quando o pedido já está pago.");
  }
  in.change_for_cents = money::optional_amount(body, "changeFor", money::Sign::kPositive);
  if (in.change_for_cents) {
    // An absent method compares unequal to CASH, so change without a method also fails here; past
    // this check the amount is present, because the previous check tied it to the method.
    if (in.payment_method != "CASH") {
      throw bad_request("CHANGE_WITHOUT_CASH",
                        "Troco só pode ser informado para pagamento em dinheiro.");
    }
    // Change must exceed the total: with 5000 cents to collect, changeFor 5000 is refused and
    // 10000 is taken.
    if (*in.change_for_cents <= *in.amount_to_collect_cents) {
      throw bad_request("CHANGE_TOO_SMALL",
                        "O valor de “Troco para” deve ser maior que o valor total. Sem troco, "
                        "deixe o campo vazio.");
    }
  }
  in.has_drink = records::optional_bool(body, "hasDrink").value_or(false);
  in.delivery_fee_cents = money::optional_amount(body, "deliveryFee", money::Sign::kNonNegative);
  // The preview flag is kept only when a fee was sent; without a fee it stays false whatever the
  // body says.
  in.fee_from_preview = in.delivery_fee_cents &&
                        records::optional_bool(body, "deliveryFeeFromPreview").value_or(false);

  // A missing or null deliveryMinutes leaves the field empty; otherwise it must be a finite number
  // above 0 and at most 1440.
  if (const auto it = body.find("deliveryMinutes"); it != body.end() && !it->is_null()) {
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0 ||
        it->get<double>() > kMaxDeliveryMinutes) {
      throw bad_request("INVALID_DELIVERY_MINUTES",
                        "Tempo para entrega inválido. Informe os minutos, de 1 a 1440.");
    }
    in.delivery_minutes = it->get<double>();
  }
  return in;
}

}  // namespace zumbra::orders
