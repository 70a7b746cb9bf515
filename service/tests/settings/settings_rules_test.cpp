// Pure rules behind the settings and accounts: fee bands, delivery settings, phones, full names,
// masked e-mails and the wait between verification codes.
#include <gtest/gtest.h>

#include <functional>

#include "auth/email_mask.h"
#include "auth/email_verification.h"
#include "couriers/full_name.h"
#include "http/api_error.h"
#include "stores/fee_bands.h"
#include "stores/settings_change.h"
#include "users/phone_number.h"

namespace zumbra {
namespace {

using nlohmann::json;

// Runs the work and returns the message of the ApiError it throws, also checking that its status
// is 400. It returns "" when nothing is thrown, so a case that should fail compares "" with the
// expected message. Other exception types are not caught.
std::string refusal_of(const std::function<void()>& work) {
  try {
    work();
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 400);
    return error.message();
  }
  return "";
}

TEST(FeeBands, DistancesBecomeMetresAndPricesCents) {
  // Distances and prices may arrive as numbers or as text ("2.5", "5.50").
  const auto bands = stores::parse_fee_bands({{"ranges",
                                               {{{"maxKm", 0.5}, {"price", 0}},
                                                {{"maxKm", "2.5"}, {"price", "5.50"}},
                                                {{"maxKm", 3.0004}, {"price", 6.125}}}}});
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].max_meters, 500);
  EXPECT_EQ(bands[0].price_cents, 0);
  EXPECT_EQ(bands[1].max_meters, 2500);
  EXPECT_EQ(bands[1].price_cents, 550);
  // 3.0004 km is 3000.4 m, which rounds to 3000.
  EXPECT_EQ(bands[2].max_meters, 3000);  // to the metre
  // 6.125 reais is 612.5 cents, which rounds up to 613.
  EXPECT_EQ(bands[2].price_cents, 613);  // to the cent, half away from zero
  // An empty list is allowed and gives no bands, not a refusal.
  EXPECT_TRUE(stores::parse_fee_bands({{"ranges", json::array()}}).empty());
}

TEST(FeeBands, BandsThatCollapseOrRunBackwardsAreRefused) {
  const auto band = [](json km, json price) { return json{{"maxKm", km}, {"price", price}}; };
  struct Case {
    const char* label;
    json ranges;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the same metre written twice",
       {band(3, 5), band(3.0001, 6)},
       "Há faixas com a mesma distância máxima."},
      {"a repeat far from its twin",
       {band(3, 5), band(5, 6), band(3, 7)},
       "Há faixas com a mesma distância máxima."},
      {"backwards", {band(5, 5), band(3, 6)}, "Envie as faixas em ordem crescente de distância."},
      {"less than a metre", {band(0.0004, 5)}, "Informe a distância e o valor de todas as faixas."},
      {"infinite distance", {band("inf", 5)}, "Informe a distância e o valor de todas as faixas."},
      {"boolean price", {band(3, true)}, "Informe a distância e o valor de todas as faixas."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal_of([&] {
                stores::parse_fee_bands({{"ranges", c.ranges}});
              }),
              c.message)
        << c.label;
  }
}

TEST(SettingsChange, OnlyTheDailyRateIsOpenToCashiers) {
  struct Case {
    json body;
    bool owner;
  };
  // Any key other than defaultDailyRate counts as an owner setting, even an unknown one. Clearing
  // the rate with null stays open to cashiers.
  const std::vector<Case> cases = {
      {{{"defaultDailyRate", 40}}, false},
      {{{"defaultDailyRate", nullptr}}, false},
      {{{"motoboyContact", "12998765432"}}, true},
      {{{"defaultDeliveryMinutes", 30}}, true},
      {{{"singleFeeForGroupedOrders", true}}, true},
      {{{"rememberCustomers", false}}, true},
      {{{"defaultDailyRate", 40}, {"whatever", 1}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(stores::touches_owner_settings(c.body), c.owner) << c.body;
}

TEST(SettingsChange, ReadsOnlyTheFieldsSent) {
  // default_daily_rate_sent tells a rate cleared with null from a rate that was never sent; both
  // leave the cents empty.
  const auto rate_cleared = stores::parse_settings_change({{"defaultDailyRate", nullptr}});
  EXPECT_TRUE(rate_cleared.default_daily_rate_sent);
  EXPECT_FALSE(rate_cleared.default_daily_rate_cents);
  EXPECT_FALSE(rate_cleared.needs_owner());

  const auto minutes = stores::parse_settings_change({{"defaultDeliveryMinutes", 239.5}});
  // 239.5 minutes rounds to 240, the top of the range.
  EXPECT_EQ(minutes.default_delivery_minutes, 240);
  EXPECT_FALSE(minutes.default_daily_rate_sent);
  EXPECT_FALSE(minutes.motoboy_contact);
  // 4.99 is refused although it would round to 5.
  EXPECT_EQ(refusal_of([] {
              stores::parse_settings_change({{"defaultDeliveryMinutes", 4.99}});
            }),
            "Informe um valor entre 5 e 240 minutos.");
  // A boolean is refused rather than read as a number.
  EXPECT_EQ(refusal_of([] {
              stores::parse_settings_change({{"defaultDeliveryMinutes", true}});
            }),
            "Informe um valor entre 5 e 240 minutos.");
}

TEST(PhoneNumber, BrazilianNumbersWithAreaCode) {
  struct Case {
    const char* typed;
    std::optional<std::string> digits;
  };
  // Country code 55 is dropped and the rest must be a 10 or 11 digit number with area code. An
  // 11-digit number needs 9 after the area code, and area codes 01 and 10 are refused. Numbers
  // without an area code are refused, and so are 12 digits that do not start with 55.
  const std::vector<Case> cases = {
      {"11 98765-4321", "11987654321"},
      {"(11) 8765-4321", "1187654321"},
      {"+55 (11) 98765-4321", "11987654321"},
      {"551187654321", "1187654321"},
      {"11 88765-4321", std::nullopt},
      {"01 98765-4321", std::nullopt},
      {"10 98765-4321", std::nullopt},
      {"98765-4321", std::nullopt},
      {"5511", std::nullopt},
      {"", std::nullopt},
      {"44 11 98765-4321", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(users::normalize_brazilian_phone(c.typed), c.digits) << c.typed;
  }
}

TEST(FullName, TwoWordsOfTwoLettersOnceTheConnectiveIsLeftOut) {
  struct Case {
    const char* name;
    bool full;
  };
  // A name is full with two words of at least two letters each, once a lone "e" between words (any
  // case) is set aside. Runs of spaces and tabs separate words, a final period after the letters
  // is allowed, and any digit spoils a word. Greek letters count as letters.
  const std::vector<Case> cases = {
      {"Ana Souza", true},
      {"Ana", false},
      {"Ana S.", false},
      {"Ana e Bia", true},
      {"Ana E Bia", true},
      {"e Ana", false},  // "e" counts when it opens the name
      {"Ana e", false},
      {"Zé Lu", true},
      {"José  Pereira", true},
      {"  Ana\tSouza  ", true},
      {"Ana 12", false},
      {"A1 B2", false},
      {"Ana 1b", false},
      {"Ana Jo.", true},
      {"Ωμέγα Ελένη", true},
      {"J\xC3 Souza", false},  // a broken character is no letter
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(couriers::is_full_name(c.name), c.full) << c.name;
}

TEST(EmailMask, ShowsTheStartOfTheNameAndTheDomain) {
  struct Case {
    const char* email;
    const char* masked;
  };
  // A local part of four or more characters shows two, and one of three or fewer shows one.
  // Characters are counted, not bytes, so "é" counts as one. The domain is kept whole.
  const std::vector<Case> cases = {
      {"dono@demo.zumbra.app", "do***@demo.zumbra.app"},
      {"ana@x.com", "a***@x.com"},
      {"a@x.com", "a***@x.com"},
      {"élida.santos@exemplo.com.br", "él***@exemplo.com.br"},
  };
  for (const Case& c : cases) EXPECT_EQ(auth::masked_email(c.email), c.masked) << c.email;
}

TEST(EmailVerification, TheResendWaitCountsWholeSecondsFromTheLastCode) {
  struct Case {
    std::optional<std::int64_t> last_sent;
    std::int64_t now;
    std::int64_t seconds;
  };
  // Times are in milliseconds with a 60,000 ms interval, and the wait left rounds up to whole
  // seconds. At 1,000,001 the 59,999 ms left give 60; at 1,059,999 the 1 ms left gives 1. With no
  // earlier code, or once the interval is over, the wait is 0 and never negative.
  const std::vector<Case> cases = {
      {std::nullopt, 1'000'000, 0}, {1'000'000, 1'000'000, 60}, {1'000'000, 1'000'001, 60},
      {1'000'000, 1'059'000, 1},    {1'000'000, 1'059'999, 1},  {1'000'000, 1'060'000, 0},
      {1'000'000, 9'000'000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(auth::resend_wait_seconds(c.last_sent, c.now, 60'000), c.seconds) << c.now;
  }
}

}  // namespace
}  // namespace zumbra
