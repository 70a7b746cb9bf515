// The iFood client against a local stand-in of iFood's merchant API: tokens, retries, time-outs,
// failures as the console reads them, orders and the store's status, pauses and hours.
#include <gtest/gtest.h>

#include "ifood/fake_ifood_api.h"
#include "ifood/ifood_test_client.h"

namespace zumbra::marketplace::ifood {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::FakeIfoodApi;
using testing::IfoodTestClient;

// A single delivery entry that is available and in state OK; the client reads this as m1 being
// open.
constexpr const char* kOpenStatus =
    R"([{"operation":"DELIVERY","salesChannel":"IFOOD","available":true,"state":"OK"}])";

// Each test starts from a new fake holding two merchants. m1 is open and has a corporate name in
// its summary. m2 is closed with an ERROR state, and its message title is what the client reports.
class IfoodClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.add_merchant(json::parse(R"({"id":"m1","name":"Pizzaria Centro",
                                      "corporateName":"Pizzaria Centro LTDA"})"),
                      json::parse(kOpenStatus));
    fake.add_merchant(json::parse(R"({"id":"m2","name":"Pizzaria Norte"})"),
                      json::parse(R"([{"operation":"DELIVERY","available":false,"state":"ERROR",
                                       "message":{"title":"Loja desconectada"}}])"));
  }

  // The code of the failure a call ends in, or "" when it succeeds.
  template <typename Call>
  static Failure failure_of(Call call) {
    // Only IfoodError is caught, so any other exception escapes and fails the test instead of
    // turning into a failure code.
    try {
      call();
    } catch (const IfoodError& error) {
      return error.failure();
    }
    return {};
  }

  FakeIfoodApi fake;
  // Declared after fake, so the fake is built before the client that is given it and destroyed
  // after it.
  IfoodTestClient test{fake};
};

TEST_F(IfoodClientTest, FetchesOneTokenAndSendsItAsBearer) {
  EXPECT_EQ(test.api().merchants().size(), 2u);
  EXPECT_EQ(test.api().merchant_status("m1").open, std::optional(true));
  EXPECT_EQ(fake.tokens_issued(), 1);
  const auto requests = fake.requests();
  // Three requests in all: one token request, then the merchants list and the status call, which
  // both reuse that token.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, "/authentication/v1.0/oauth/token");
  // The secret travels in the form body only, never in the address or a header.
  EXPECT_NE(requests[0].body.find("clientSecret="), std::string::npos);
  for (const auto& request : requests) {
    EXPECT_EQ(request.target.find(FakeIfoodApi::kClientSecret), std::string::npos);
    EXPECT_EQ(request.authorization.find(FakeIfoodApi::kClientSecret), std::string::npos);
  }
  // The first issued token is expected to be tok-1, and both API calls carry it.
  EXPECT_EQ(requests[1].authorization, "Bearer tok-1");
  EXPECT_EQ(requests[2].authorization, "Bearer tok-1");
}

TEST_F(IfoodClientTest, RenewsTheTokenBeforeItExpires) {
  // 3600 s minus the 5-minute margin puts renewal at 3300 s. After 3299 s the first token is still
  // used; after 3301 s a second token is fetched.
  fake.set_token_lifetime_seconds(3600);  // renewed 5 minutes before the hour
  test.api().merchants();
  test.advance(milliseconds(3'299'000));
  test.api().merchants();
  EXPECT_EQ(fake.tokens_issued(), 1);
  test.advance(milliseconds(2'000));
  test.api().merchants();
  EXPECT_EQ(fake.tokens_issued(), 2);
  EXPECT_EQ(fake.count("/merchant/v1.0/merchants"), 3u);
  // Renewal happens before expiry, so no request is ever answered with 401.
  for (const auto& request : fake.requests()) EXPECT_NE(request.status, 401) << request.target;
}

TEST_F(IfoodClientTest, RenewsOnceWhenIFoodRefusesAToken) {
  test.api().merchants();
  fake.expire_tokens();
  EXPECT_EQ(test.api().merchants().size(), 2u);
  EXPECT_EQ(fake.tokens_issued(), 2);
  const auto requests = fake.requests();
  // Expected sequence: token, merchants, merchants refused with 401, new token, then merchants
  // retried with tok-2.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2].status, 401);
  EXPECT_EQ(requests[3].target, "/authentication/v1.0/oauth/token");
  EXPECT_EQ(requests[4].authorization, "Bearer tok-2");
}

TEST_F(IfoodClientTest, StopsAfterOneRenewalWhenEveryTokenIsRefused) {
  test.api().merchants();
  fake.refuse_all_tokens();
  const Failure failure = failure_of([&] { test.api().merchants(); });
  EXPECT_EQ(failure.code, "IFOOD_CREDENTIALS_REJECTED");
  // After the 401 the client renews once and then gives up. That makes two tokens in total and a
  // credentials failure rather than a loop.
  EXPECT_EQ(fake.tokens_issued(), 2);
}

TEST_F(IfoodClientTest, WrongCredentialsAreReportedWithoutTheSecret) {
  test.settings.client_secret = "wrong-secret-value";
  try {
    test.api().merchants();
    FAIL() << "the wrong secret was accepted";
  } catch (const IfoodError& error) {
    EXPECT_EQ(error.failure().code, "IFOOD_CREDENTIALS_REJECTED");
    EXPECT_EQ(std::string(error.what()).find("wrong-secret-value"), std::string::npos);
    EXPECT_EQ(error.failure().message.find("wrong-secret-value"), std::string::npos);
  }
  // A rejected secret is asked for once; the token request is not retried.
  EXPECT_EQ(fake.count("/authentication"), 1u);
}

TEST_F(IfoodClientTest, WithoutCredentialsNothingIsSent) {
  test.settings.client_id.clear();
  test.settings.client_secret.clear();
  EXPECT_EQ(failure_of([&] { test.api().merchants(); }).code, "IFOOD_NOT_CONFIGURED");
  // A missing id and secret are caught before any connection is made, so the fake records no
  // request at all.
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(IfoodClientTest, RateLimitWaitsAsLongAsRetryAfterSays) {
  fake.fail_next("/merchant/v1.0/merchants/m1/status", 429, 1, 7);
  EXPECT_EQ(test.api().merchant_status("m1").open, std::optional(true));
  // A Retry-After of 7 seconds becomes one recorded wait of 7000 ms, and the second status call
  // then succeeds.
  EXPECT_EQ(test.recorded_waits(), std::vector<milliseconds>{milliseconds(7000)});
  EXPECT_EQ(fake.count("/status"), 2u);
}

TEST_F(IfoodClientTest, RateLimitLongerThanWorthWaitingIsReported) {
  fake.fail_next("/status", 429, 1, 3600);
  const Failure failure = failure_of([&] { test.api().merchant_status("m1"); });
  EXPECT_EQ(failure.code, "IFOOD_RATE_LIMITED");
  EXPECT_EQ(failure.status, 429);
  EXPECT_EQ(failure.retry_after_seconds, 3600);
  // An hour-long Retry-After is longer than the client will wait. It reports the status and the
  // Retry-After without waiting or trying again.
  EXPECT_TRUE(test.recorded_waits().empty());
  EXPECT_EQ(fake.count("/status"), 1u);
}

TEST_F(IfoodClientTest, ServerErrorsAreRetriedWithGrowingWaits) {
  fake.fail_next("/interruptions", 503, 2);
  EXPECT_TRUE(test.api().interruptions("m1").empty());
  // Waits double with each server error: 500 ms after the first 503 and 1000 ms after the second.
  // The third attempt succeeds.
  EXPECT_EQ(test.recorded_waits(),
            (std::vector<milliseconds>{milliseconds(500), milliseconds(1000)}));
  EXPECT_EQ(fake.count("/interruptions"), 3u);
}

TEST_F(IfoodClientTest, ServerErrorsThatLastAreReportedAfterTheLastAttempt) {
  fake.fail_next("/opening-hours", 500, 10);
  EXPECT_EQ(failure_of([&] { test.api().opening_hours("m1"); }).code, "IFOOD_UNAVAILABLE");
  // Ten faults outlast the attempts. The client makes four requests with three waits between them,
  // then reports the failure.
  EXPECT_EQ(fake.count("/opening-hours"), 4u);
  EXPECT_EQ(test.recorded_waits().size(), 3u);
}

TEST_F(IfoodClientTest, ACancellationRequestIsNotRepeatedAfterAServerError) {
  fake.add_order(json::parse(R"({"id":"o1","displayId":"1234"})"));
  fake.set_cancellation_reasons("o1", json::parse(R"([{"cancelCodeId":"501","description":"x"}])"));
  fake.fail_next("/requestCancellation", 500, 1);
  EXPECT_EQ(failure_of([&] { test.api().request_cancellation("o1", "501", ""); }).code,
            "IFOOD_UNAVAILABLE");
  // The cancellation is sent once despite the 500. The fault answers before the fake handles the
  // request, so no cancellation is stored.
  EXPECT_EQ(fake.count("/requestCancellation"), 1u);
  EXPECT_TRUE(fake.cancellation_requests("o1").empty());
}

TEST_F(IfoodClientTest, ASlowAnswerEndsInATimeOut) {
  // Each request has a 300 ms time-out. With two attempts, one held answer is survived after a
  // single wait.
  IfoodTestClient hurried(fake, milliseconds(300));
  hurried.settings.backoff.attempts = 2;
  fake.hold_next("/merchant/v1.0/merchants/m1/status");
  // The first attempt waits in vain; the second gets the answer.
  EXPECT_EQ(hurried.api().merchant_status("m1").open, std::optional(true));
  EXPECT_EQ(hurried.recorded_waits().size(), 1u);

  fake.hold_next("/status");
  fake.hold_next("/status");
  // This time both attempts are held, so each one times out and the failure carries 504.
  const Failure failure = failure_of([&] { hurried.api().merchant_status("m1"); });
  EXPECT_EQ(failure.code, "IFOOD_UNAVAILABLE");
  EXPECT_EQ(failure.status, 504);
}

TEST_F(IfoodClientTest, NothingListeningIsUnavailable) {
  IfoodTestClient nowhere(fake, milliseconds(2000));
  // Nothing is expected to listen on loopback port 1. With one attempt, the connection error is
  // reported without any waits.
  nowhere.settings.base_url = "http://127.0.0.1:1";
  nowhere.settings.backoff.attempts = 1;
  EXPECT_EQ(failure_of([&] { nowhere.api().merchants(); }).code, "IFOOD_UNAVAILABLE");
}

TEST_F(IfoodClientTest, FailuresCarryTheCodesTheConsoleReads) {
  EXPECT_EQ(failure_of([&] { test.api().merchant("gone"); }).code, "IFOOD_NOT_FOUND");
  EXPECT_EQ(failure_of([&] { test.api().merchant("gone"); }).message,
            "O iFood não encontrou esta loja.");
  fake.fail_next("/merchants/m1/interruptions", 403, 1);
  EXPECT_EQ(failure_of([&] { test.api().interruptions("m1"); }).code, "IFOOD_NOT_RELEASED");
  // A 200 whose body is not the list iFood documents.
  fake.fail_next("/merchant/v1.0/merchants", 200, 1);
  EXPECT_EQ(failure_of([&] { test.api().merchants(); }).code, "IFOOD_UNAVAILABLE");
}

TEST_F(IfoodClientTest, ReadsTheStoreAndItsStatus) {
  const json detail = test.api().merchant("m1");
  EXPECT_EQ(detail["corporateName"], "Pizzaria Centro LTDA");
  const Availability closed = test.api().merchant_status("m2");
  EXPECT_EQ(closed.open, std::optional(false));
  EXPECT_EQ(closed.message, "Loja desconectada");
}

TEST_F(IfoodClientTest, CreatesListsAndEndsPauses) {
  const Interruption created =
      test.api().create_interruption("m1", "Falta de motoboys", test.now_ms, 30, -180);
  EXPECT_FALSE(created.id.empty());
  EXPECT_EQ(created.start, "2026-12-16T09:00:00-03:00");
  EXPECT_EQ(created.end, "2026-12-16T09:30:00-03:00");
  const auto listed = test.api().interruptions("m1");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].description, "Falta de motoboys");

  test.api().delete_interruption("m1", created.id);
  EXPECT_TRUE(fake.interruptions("m1").empty());
  // The pause is deleted a second time. The fake no longer has it, so the call maps to not found
  // with the pause message.
  const Failure again = failure_of([&] { test.api().delete_interruption("m1", created.id); });
  EXPECT_EQ(again.code, "IFOOD_NOT_FOUND");
  EXPECT_EQ(again.message, "O iFood não encontrou esta pausa.");
}

TEST_F(IfoodClientTest, RefusesAPauseLongerThanIFoodAllowsWithoutAsking) {
  EXPECT_EQ(failure_of([&] {
              test.api().create_interruption("m1", "x", test.now_ms,
                                             IfoodApi::kLongestPauseMinutes + 1, -180);
            }).code,
            "IFOOD_REJECTED");
  // The length is checked before any request is made, so the fake never sees /interruptions.
  EXPECT_EQ(fake.count("/interruptions"), 0u);
}

TEST_F(IfoodClientTest, ReplacesAndReadsTheWeek) {
  fake.set_opening_hours(
      "m1", json::parse(R"([{"dayOfWeek":"FRIDAY","start":"18:00:00","duration":420}])"));
  // A 420-minute shift starting Friday at 18:00 runs to 01:00, so the client splits it at
  // midnight. That gives Friday 18:00 to 00:00 and Saturday 00:00 to 01:00; an end of 00:00 means
  // midnight.
  EXPECT_EQ(
      test.api().opening_hours("m1"),
      (std::vector<HoursInterval>{{"FRIDAY", "18:00", "00:00"}, {"SATURDAY", "00:00", "01:00"}}));

  const std::vector<HoursInterval> week = {
      {"MONDAY", "11:00", "15:00"}, {"MONDAY", "18:00", "00:00"}, {"SUNDAY", "10:00", "14:30"}};
  EXPECT_EQ(test.api().set_opening_hours("m1", week), week);
  // In the other direction, Monday 18:00 to 00:00 is sent as a start plus 360 minutes, six hours
  // up to midnight.
  EXPECT_EQ(fake.opening_hours("m1")[1],
            json::parse(R"({"dayOfWeek":"MONDAY","start":"18:00:00","duration":360})"));

  const std::vector<HoursInterval> overlapping = {{"MONDAY", "11:00", "15:00"},
                                                  {"MONDAY", "14:00", "16:00"}};
  EXPECT_EQ(failure_of([&] { test.api().set_opening_hours("m1", overlapping); }).code,
            "IFOOD_REJECTED");
  // 11:00 to 15:00 and 14:00 to 16:00 overlap by an hour and are refused. The fake still holds the
  // three shifts of the week set above.
  EXPECT_EQ(fake.opening_hours("m1").size(), 3u);
}

TEST_F(IfoodClientTest, MovesOrdersAndAsksForCancellation) {
  fake.add_order(json::parse(R"({"id":"o1","displayId":"1234"})"));
  test.api().act_on_order("o1", OrderAction::kConfirm);
  test.api().act_on_order("o1", OrderAction::kReadyToPickup);
  test.api().act_on_order("o1", OrderAction::kDispatch);
  // Actions are recorded in the order they were sent, under their path names.
  EXPECT_EQ(fake.order_actions("o1"),
            (std::vector<std::string>{"confirm", "readyToPickup", "dispatch"}));

  EXPECT_TRUE(test.api().cancellation_reasons("o1").empty());  // 204: nothing to offer
  fake.set_cancellation_reasons(
      "o1", json::parse(R"([{"cancelCodeId":"501","description":"Problemas de sistema"}])"));
  const auto reasons = test.api().cancellation_reasons("o1");
  ASSERT_EQ(reasons.size(), 1u);
  test.api().request_cancellation("o1", reasons[0].cancel_code_id, "Cliente desistiu");
  ASSERT_EQ(fake.cancellation_requests("o1").size(), 1u);
  // The request body carries the chosen code as cancellationCode and the free text as reason.
  EXPECT_EQ(fake.cancellation_requests("o1")[0],
            json::parse(R"({"cancellationCode":"501","reason":"Cliente desistiu"})"));
  // 999 is not among the reasons offered for o1, and the call is expected to be rejected.
  EXPECT_EQ(failure_of([&] { test.api().request_cancellation("o1", "999", ""); }).code,
            "IFOOD_REJECTED");
  EXPECT_EQ(failure_of([&] { test.api().act_on_order("nope", OrderAction::kConfirm); }).code,
            "IFOOD_NOT_FOUND");
}

}  // namespace
}  // namespace zumbra::marketplace::ifood
