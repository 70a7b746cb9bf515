// When an iFood order's customer data is gone: 24 hours after the order arrived, or after its
// scheduled delivery when that is later.
#include <gtest/gtest.h>

#include "marketplace/ifood_routes/details_privacy.h"

namespace zumbra::marketplace {
namespace {

constexpr std::int64_t kHour = 60LL * 60 * 1000;

TEST(CustomerDataExpired, CountsADayFromTheLaterOfArrivalAndScheduledDelivery) {
  const std::int64_t arrived = 1'000 * kHour;
  const struct {
    const char* label;
    std::optional<std::int64_t> scheduled;
    std::int64_t now;
    bool expired;
  } cases[] = {
      {"a minute short of a day", std::nullopt, arrived + 24 * kHour - 60'000, false},
      {"exactly a day", std::nullopt, arrived + 24 * kHour, false},
      {"a minute past a day", std::nullopt, arrived + 24 * kHour + 60'000, true},
      {"scheduled two days ahead, a day after arrival", arrived + 48 * kHour, arrived + 25 * kHour,
       false},
      {"scheduled two days ahead, a day after delivery", arrived + 48 * kHour,
       arrived + 72 * kHour + 1, true},
      {"scheduled before arrival counts from arrival", arrived - kHour, arrived + 23 * kHour,
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(customer_data_expired(arrived, c.scheduled, c.now), c.expired) << c.label;
  }
}

}  // namespace
}  // namespace zumbra::marketplace
