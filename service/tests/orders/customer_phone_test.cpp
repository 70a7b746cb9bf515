// How a customer's phone is keyed for finding the customer again.
#include <gtest/gtest.h>

#include "orders/customer_phone.h"

namespace zumbra::orders {
namespace {

TEST(CustomerPhoneKey, DigitsAndTheLastEight) {
  struct Case {
    std::string typed;
    std::optional<std::string> digits;  // nothing: too few digits to key
    std::string tail;
  };
  const std::vector<Case> cases = {
      {"(12) 99123-4567", "12991234567", "91234567"},
      {"+55 12 99123-4567", "5512991234567", "91234567"},
      {"99123-4567", "991234567", "91234567"},
      {"3632-1000", "36321000", "36321000"},
      {"3632-100", std::nullopt, ""},
      {"ramal 12", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto key = customer_phone_key(c.typed);
    ASSERT_EQ(key.has_value(), c.digits.has_value()) << c.typed;
    if (!key) continue;
    EXPECT_EQ(key->digits, *c.digits) << c.typed;
    EXPECT_EQ(key->tail, c.tail) << c.typed;
  }
}

}  // namespace
}  // namespace zumbra::orders
