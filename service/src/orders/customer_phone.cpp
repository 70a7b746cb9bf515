/*
 * Turns a typed phone into its lookup key by keeping its digits and their last eight, refusing
 * anything with fewer than eight.
 */
#include "orders/customer_phone.h"

#include "geocoding/postal_code.h"

namespace zumbra::orders {

std::optional<CustomerPhoneKey> customer_phone_key(std::string_view typed) {
  std::string digits = geocoding::digits_only(typed);
  if (digits.size() < kMinCustomerPhoneDigits) return std::nullopt;
  std::string tail = digits.substr(digits.size() - kMinCustomerPhoneDigits);
  return CustomerPhoneKey{std::move(digits), std::move(tail)};
}

}  // namespace zumbra::orders
