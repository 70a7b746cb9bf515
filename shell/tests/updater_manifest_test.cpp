/*
 * Checks how an update manifest is read. The tests cover the two keys a target is looked up under,
 * which bodies are accepted and which fields are kept, and how the download entry for a target is
 * chosen, with the error text for each miss. They also check the version comparison that decides
 * whether a release counts as an update, and the RFC 3339 date-time check.
 */
#include <gtest/gtest.h>

#include "updater/manifest.h"
#include "updater/rfc3339.h"

namespace zumbra::updater {
namespace {

// Shared by the download tests: the primary key is windows-x86_64-nsis and the fallback is
// windows-x86_64.
const TargetKeys kWindows = target_keys("windows", "x86_64", "nsis");

TEST(UpdaterManifest, TargetKeysNameKindThenFallback) {
  EXPECT_EQ(kWindows.primary, "windows-x86_64-nsis");
  EXPECT_EQ(kWindows.fallback, "windows-x86_64");
  const auto linux_keys = target_keys("linux", "x86_64", "deb");
  EXPECT_EQ(linux_keys.primary, "linux-x86_64-deb");
  EXPECT_EQ(linux_keys.fallback, "linux-x86_64");
}

// The first form keys entries by target under platforms. raw keeps the whole JSON so a download
// can be picked from it later.
TEST(UpdaterManifest, AcceptsBothFormsAndKeepsFields) {
  const auto manifest = parse_manifest(R"({"version":"0.2.46","notes":"Correções",
      "pub_date":"2026-12-01T10:00:00-03:00",
      "platforms":{"windows-x86_64":{"url":"https://x/i.exe","signature":"c2ln"}}})");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->version_text, "0.2.46");
  EXPECT_EQ(manifest->notes, "Correções");
  EXPECT_EQ(manifest->pub_date, "2026-12-01T10:00:00-03:00");
  EXPECT_EQ(manifest->raw["platforms"]["windows-x86_64"]["url"], "https://x/i.exe");

  const auto single = parse_manifest(R"({"version":"1.0.0","url":"https://x/i","signature":"s"})");
  ASSERT_TRUE(single);
  // Missing pub_date stays empty, and missing notes become an empty string.
  EXPECT_FALSE(single->pub_date);
  EXPECT_EQ(single->notes, "");
}

TEST(UpdaterManifest, RefusesInvalidBodies) {
  // Refused bodies: empty or non-JSON text, a non-object, a missing or non-string version, a
  // two-part version, neither platforms nor url, platforms that are not an object, or an entry
  // that is not one. A pub_date that is not a valid date-time string and notes that are not a
  // string are refused too.
  for (const char* body : {
           "",
           "not json",
           "[]",
           R"({"notes":"x","url":"u","signature":"s"})",
           R"({"version":46,"url":"u","signature":"s"})",
           R"({"version":"0.2","url":"u","signature":"s"})",
           R"({"version":"0.2.46"})",
           R"({"version":"0.2.46","platforms":[]})",
           R"({"version":"0.2.46","platforms":{"windows-x86_64":"https://x"}})",
           R"({"version":"0.2.46","pub_date":"ontem","url":"u","signature":"s"})",
           R"({"version":"0.2.46","pub_date":5,"url":"u","signature":"s"})",
           R"({"version":"0.2.46","notes":["x"],"url":"u","signature":"s"})",
       }) {
    EXPECT_FALSE(parse_manifest(body)) << body;
  }
}

TEST(UpdaterManifest, PicksTheDownloadForTheTarget) {
  struct Case {
    const char* what;
    const char* body;
    const char* url;  // nullptr: an error containing `error`
    const char* error;
  };
  // The primary key wins when both keys exist, and the top-level url/signature pair serves every
  // target. A miss names the primary key and lists the fallbacks tried. A chosen entry lacking url
  // or signature gets its own message.
  const Case cases[] = {
      {"kind key first",
       R"({"platforms":{"windows-x86_64":{"url":"f","signature":"s"},
                        "windows-x86_64-nsis":{"url":"k","signature":"s"}}})",
       "k", nullptr},
      {"fallback key", R"({"platforms":{"windows-x86_64":{"url":"f","signature":"s"}}})", "f",
       nullptr},
      {"one form for all", R"({"url":"all","signature":"s"})", "all", nullptr},
      {"other system only", R"({"platforms":{"darwin-aarch64":{"url":"m","signature":"s"}}})",
       nullptr,
       "the platform `windows-x86_64-nsis` was not found in the response `platforms` object. "
       "None of the fallback platforms `[\"windows-x86_64\"]` were found in the response "
       "`platforms` object"},
      {"entry without url", R"({"platforms":{"windows-x86_64":{"signature":"s"}}})", nullptr,
       "the `url` field was not set on the updater response"},
      {"entry without signature", R"({"platforms":{"windows-x86_64-nsis":{"url":"u"}}})", nullptr,
       "the `signature` field was not set on the updater response"},
      {"single form without signature", R"({"url":"u"})", nullptr,
       "the `signature` field was not set on the updater response"},
  };
  for (const auto& c : cases) {
    const auto picked = pick_download(nlohmann::json::parse(c.body), kWindows);
    if (c.url != nullptr) {
      ASSERT_TRUE(std::holds_alternative<Download>(picked)) << c.what;
      EXPECT_EQ(std::get<Download>(picked).url, c.url) << c.what;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(picked)) << c.what;
      EXPECT_EQ(std::get<std::string>(picked), c.error) << c.what;
    }
  }
}

TEST(UpdaterManifest, OnlyAStrictlyNewerVersionIsAnUpdate) {
  // Only strictly higher semantic-version precedence counts: 0.3.0-beta.1 beats 0.2.45, but
  // 0.2.45-rc.9 ranks below 0.2.45, and equal is not newer.
  const SemVer running = *parse_semver("0.2.45");
  EXPECT_TRUE(is_update(running, *parse_semver("0.2.46")));
  EXPECT_TRUE(is_update(running, *parse_semver("0.3.0-beta.1")));
  EXPECT_FALSE(is_update(running, *parse_semver("0.2.45")));
  EXPECT_FALSE(is_update(running, *parse_semver("0.2.44")));
  EXPECT_FALSE(is_update(running, *parse_semver("0.2.45-rc.9")));
}

TEST(UpdaterRfc3339, ChecksDateTimes) {
  // Accepted: lowercase t and z, fractional seconds, numeric offsets, 29 February in a leap year,
  // and second 60.
  for (const char* good :
       {"2026-12-15T13:00:00Z", "2026-12-15t13:00:00z", "2026-12-15T13:00:00.123456+00:00",
        "2024-02-29T00:00:00-03:00", "2026-06-30T23:59:60Z"}) {
    EXPECT_TRUE(is_rfc3339_date_time(good)) << good;
  }
  // Refused: date only, a space separator, no offset, 29 February 2025, month 13, day 32, hour 24,
  // a dot with no digits, an offset without a colon, and trailing text.
  for (const char* bad :
       {"", "2026-12-15", "2026-12-15 13:00:00Z", "2026-12-15T13:00:00", "2025-02-29T00:00:00Z",
        "2026-13-01T00:00:00Z", "2026-12-32T00:00:00Z", "2026-12-15T24:00:00Z",
        "2026-12-15T13:00:00.Z", "2026-12-15T13:00:00+0300", "2026-12-15T13:00:00Zjunk"}) {
    EXPECT_FALSE(is_rfc3339_date_time(bad)) << bad;
  }
}

}  // namespace
}  // namespace zumbra::updater
