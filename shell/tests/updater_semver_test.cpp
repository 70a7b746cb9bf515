/*
 * Tests parse_semver and compare_semver. A table of version pairs is checked in both directions, a
 * list of malformed strings must all be refused, and one full parse has its parts inspected.
 */
#include <gtest/gtest.h>

#include "updater/semver.h"

namespace zumbra::updater {
namespace {

// Collapses compare_semver's result to -1, 0 or 1, so the table can hold exact expectations.
int order(const char* a, const char* b) {
  const auto left = parse_semver(a);
  const auto right = parse_semver(b);
  EXPECT_TRUE(left && right) << a << " / " << b;
  const int c = compare_semver(*left, *right);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TEST(UpdaterSemVer, OrdersReleasesAndPreReleases) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Parts compare as numbers (0.10.0 > 0.9.9), numeric pre-release identifiers too (beta.2 <
  // beta.11), a pre-release sorts below its release, and build metadata never affects order.
  const Case cases[] = {
      {"0.2.45", "0.2.45", 0},
      {"0.2.46", "0.2.45", 1},
      {"0.2.44", "0.2.45", -1},
      {"0.10.0", "0.9.9", 1},
      {"1.0.0", "0.99.99", 1},
      {"0.2.45-alpha", "0.2.45", -1},
      {"0.2.46-alpha", "0.2.45", 1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-beta.11", "1.0.0-rc.1", -1},
      {"1.0.0-rc.1", "1.0.0", -1},
      {"1.0.0+build.5", "1.0.0+build.9", 0},
      {"1.0.0-alpha+x", "1.0.0-alpha", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(order(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Checking the reversed pair with the negated expectation catches comparisons that are not
    // symmetric.
    EXPECT_EQ(order(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(UpdaterSemVer, RefusesMalformedVersions) {
  // Covers leading zeros, empty identifiers, non-ASCII text, surrounding whitespace, a signed part
  // and a major too large to fit.
  for (const char* text : {"", "0.2", "0.2.45.1", "v0.2.45", "00.2.45", "0.02.45", "0.2.45-",
                           "0.2.45-01", "0.2.45-a..b", "0.2.45+", "0.2.45-é", "1.x.0", " 0.2.45",
                           "0.2.-1", "99999999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_semver(text)) << '"' << text << '"';
  }
  const auto parsed = parse_semver("1.2.3-rc.1+sha.abc");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->major, 1u);
  EXPECT_EQ(parsed->minor, 2u);
  EXPECT_EQ(parsed->patch, 3u);
  // Pre-release is split on dots, while build stays one string.
  EXPECT_EQ(parsed->pre_release, (std::vector<std::string>{"rc", "1"}));
  EXPECT_EQ(parsed->build, "sha.abc");
}

}  // namespace
}  // namespace zumbra::updater
