/*
 * Tests the connection admission helpers. is_resource_exhaustion decides which accept errors pause
 * accepting, and AcceptBackoff turns a run of them into growing pauses reported once per burst.
 * AddressLimit hands out per-address slots that give their share back when destroyed.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "http/accept_backoff.h"
#include "http/address_limit.h"

namespace zumbra::http {
namespace {

using std::chrono::milliseconds;

TEST(AcceptBackoff, OnlyExhaustedResourcesPauseAccepting) {
  const struct {
    int error;
    bool pauses;
  } cases[] = {{EMFILE, true},        {ENFILE, true},  {ENOBUFS, true}, {ENOMEM, true},
               {ECONNABORTED, false}, {EPROTO, false}, {EPERM, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(is_resource_exhaustion(
                  boost::system::error_code(c.error, boost::system::system_category())),
              c.pauses)
        << c.error;
  }
  // A default error code, meaning no error, is not exhaustion.
  EXPECT_FALSE(is_resource_exhaustion({}));
}

TEST(AcceptBackoff, PausesDoubleToTheCapAndABurstIsReportedOnce) {
  AcceptBackoff backoff(milliseconds(100), milliseconds(500));
  const auto first = backoff.on_exhausted();
  EXPECT_EQ(first.delay, milliseconds(100));
  EXPECT_TRUE(first.first_of_burst);
  std::vector<milliseconds> later;
  for (int i = 0; i < 4; ++i) {
    const auto pause = backoff.on_exhausted();
    EXPECT_FALSE(pause.first_of_burst);
    later.push_back(pause.delay);
  }
  // Each pause doubles the last, so 100, 200 and 400 are followed by 800, capped to 500.
  EXPECT_EQ(later, (std::vector<milliseconds>{milliseconds(200), milliseconds(400),
                                              milliseconds(500), milliseconds(500)}));
  // on_accepted returns how many pauses the burst had and ends it, so a second call reports 0.
  EXPECT_EQ(backoff.on_accepted(), 5u);
  EXPECT_EQ(backoff.on_accepted(), 0u);
  // A new burst starts short again and is reported again.
  const auto again = backoff.on_exhausted();
  EXPECT_EQ(again.delay, milliseconds(100));
  EXPECT_TRUE(again.first_of_burst);
}

TEST(AddressLimit, EachAddressHasItsOwnShareGivenBackWhenAConnectionEnds) {
  // At most two open connections per address.
  AddressLimit limit(2);
  auto a1 = limit.take("10.0.0.1");
  auto a2 = limit.take("10.0.0.1");
  ASSERT_TRUE(a1 && a2);
  EXPECT_FALSE(limit.take("10.0.0.1"));
  EXPECT_TRUE(limit.take("10.0.0.2"));  // given back at once: not kept
  EXPECT_EQ(limit.open_from("10.0.0.2"), 0u);
  a1.reset();
  EXPECT_EQ(limit.open_from("10.0.0.1"), 1u);
  std::optional<AddressSlot> moved(std::move(*a2));
  a2.reset();  // the moved-from slot gives nothing back
  EXPECT_EQ(limit.open_from("10.0.0.1"), 1u);
  // With a1 given back and the moved slot still held, one more fits.
  EXPECT_TRUE(limit.take("10.0.0.1"));
}

}  // namespace
}  // namespace zumbra::http
