#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::orders {

// The longest phone text an order keeps.
inline constexpr std::size_t kCustomerPhoneChars = 40;

// Fewer digits than this name no phone well enough to find its customer (a local number without
// its area code has eight).
inline constexpr std::size_t kMinCustomerPhoneDigits = 8;

// How a customer's phone is kept for finding the customer again: every digit, and the last eight,
// which the same number shares whether typed with area code, country code or neither.
struct CustomerPhoneKey {
  std::string digits;
  std::string tail;
};

// The key of a typed phone; nothing when it has fewer than eight digits.
std::optional<CustomerPhoneKey> customer_phone_key(std::string_view typed);

}  // namespace zumbra::orders
