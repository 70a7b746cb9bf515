// iFood's rules as plain functions: retries, tokens, failures, settings, requests, answers,
// events and opening hours.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "marketplace/ifood/access_token.h"
#include "marketplace/ifood/backoff.h"
#include "marketplace/ifood/ifood_error.h"
#include "marketplace/ifood/ifood_replies.h"
#include "marketplace/ifood/ifood_request.h"
#include "marketplace/ifood/ifood_settings.h"
#include "marketplace/ifood/opening_hours_wire.h"
#include "marketplace/ifood/order_events.h"

namespace zumbra::marketplace::ifood {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

TEST(IfoodBackoff, ReadsRetryAfterSecondsOnly) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"7", 7},
      {" 120 ", 120},
      {"0", 0},
      {"", std::nullopt},
      {"-3", std::nullopt},
      {"1.5", std::nullopt},
      {"Wed, 21 Oct 2026 07:28:00 GMT", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [header, expected] : cases) {
    EXPECT_EQ(parse_retry_after(header), expected) << header;
  }
}

TEST(IfoodBackoff, DecidesWhetherAndHowLongToWait) {
  const BackoffPolicy policy;  // 500 ms doubling up to 30 s, 4 attempts, Retry-After up to 60 s
  struct Case {
    const char* name;
    FailedAttempt failure;
    int attempts_made;
    std::optional<milliseconds> delay;
  };
  const std::vector<Case> cases = {
      {"server error, first", {503, std::nullopt, true}, 1, milliseconds(500)},
      {"server error, second", {500, std::nullopt, true}, 2, milliseconds(1000)},
      {"server error, third", {502, std::nullopt, true}, 3, milliseconds(2000)},
      {"attempts used up", {503, std::nullopt, true}, 4, std::nullopt},
      {"no answer", {0, std::nullopt, true}, 1, milliseconds(500)},
      {"rate limit honours Retry-After", {429, 7, true}, 1, milliseconds(7000)},
      {"rate limit without Retry-After", {429, std::nullopt, true}, 2, milliseconds(1000)},
      {"Retry-After too long to wait", {429, 3600, true}, 1, std::nullopt},
      {"rate limit on a create is safe to repeat", {429, 2, false}, 1, milliseconds(2000)},
      {"server error on a create may have created", {500, std::nullopt, false}, 1, std::nullopt},
      {"silence on a create may have created", {0, std::nullopt, false}, 1, std::nullopt},
      {"not found is final", {404, std::nullopt, true}, 1, std::nullopt},
      {"refused is final", {400, std::nullopt, true}, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(retry_delay(c.failure, c.attempts_made, policy), c.delay) << c.name;
  }
}

TEST(IfoodBackoff, NeverWaitsLongerThanTheCap) {
  BackoffPolicy policy;
  policy.attempts = 50;
  policy.longest_delay = milliseconds(30'000);
  EXPECT_EQ(retry_delay({503, std::nullopt, true}, 7, policy), milliseconds(30'000));
  EXPECT_EQ(retry_delay({503, std::nullopt, true}, 40, policy), milliseconds(30'000));
}

TEST(IfoodFailures, MapEveryOutcomeToTheConsoleCodes) {
  const auto http = [](int status) {
    Outcome outcome;
    outcome.http_status = status;
    return outcome;
  };
  Outcome not_configured;
  not_configured.not_configured = true;
  Outcome timed_out;
  timed_out.timed_out = true;
  Outcome unreadable = http(200);
  unreadable.unreadable = true;
  Outcome credentials = http(401);
  credentials.credentials_rejected = true;
  struct Case {
    Outcome outcome;
    Subject subject;
    int status;
    const char* code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {not_configured, Subject::kMerchant, 503, "IFOOD_NOT_CONFIGURED",
       "A integração com o iFood não está ativa neste servidor."},
      {http(403), Subject::kMerchant, 403, "IFOOD_NOT_RELEASED",
       "O iFood ainda não liberou esta loja para a integração."},
      {http(404), Subject::kMerchant, 404, "IFOOD_NOT_FOUND", "O iFood não encontrou esta loja."},
      {http(404), Subject::kOrder, 404, "IFOOD_NOT_FOUND", "O iFood não encontrou este pedido."},
      {http(404), Subject::kInterruption, 404, "IFOOD_NOT_FOUND",
       "O iFood não encontrou esta pausa."},
      {http(429), Subject::kMerchant, 429, "IFOOD_RATE_LIMITED",
       "O iFood pediu um intervalo entre as solicitações. Tente novamente em instantes."},
      {http(500), Subject::kOrder, 502, "IFOOD_UNAVAILABLE",
       "O iFood está indisponível no momento. Tente novamente em instantes."},
      {http(503), Subject::kEvents, 502, "IFOOD_UNAVAILABLE",
       "O iFood está indisponível no momento. Tente novamente em instantes."},
      {http(0), Subject::kMerchant, 502, "IFOOD_UNAVAILABLE",
       "Não foi possível falar com o iFood. Tente novamente em instantes."},
      {timed_out, Subject::kMerchant, 504, "IFOOD_UNAVAILABLE",
       "O iFood não respondeu a tempo. Tente novamente em instantes."},
      {unreadable, Subject::kMerchant, 502, "IFOOD_UNAVAILABLE",
       "O iFood respondeu de forma inesperada. Tente novamente em instantes."},
      {http(401), Subject::kMerchant, 502, "IFOOD_CREDENTIALS_REJECTED",
       "O iFood recusou as credenciais da integração. Verifique a configuração do servidor."},
      {credentials, Subject::kToken, 502, "IFOOD_CREDENTIALS_REJECTED",
       "O iFood recusou as credenciais da integração. Verifique a configuração do servidor."},
      {http(400), Subject::kOrder, 422, "IFOOD_REJECTED", "O iFood recusou a solicitação."},
      {http(409), Subject::kOrder, 422, "IFOOD_REJECTED", "O iFood recusou a solicitação."},
      {http(418), Subject::kOrder, 502, "IFOOD_UNAVAILABLE",
       "O iFood respondeu de forma inesperada. Tente novamente em instantes."},
  };
  for (const auto& c : cases) {
    const Failure failure = failure_for(c.outcome, c.subject, std::nullopt);
    EXPECT_EQ(failure.status, c.status) << c.code << " " << c.outcome.http_status;
    EXPECT_EQ(failure.code, c.code) << c.outcome.http_status;
    EXPECT_EQ(failure.message, c.message) << c.outcome.http_status;
  }
}

TEST(IfoodFailures, OnlyARateLimitCarriesRetryAfter) {
  Outcome limited;
  limited.http_status = 429;
  EXPECT_EQ(failure_for(limited, Subject::kMerchant, 30).retry_after_seconds, 30);
  Outcome down;
  down.http_status = 503;
  EXPECT_EQ(failure_for(down, Subject::kMerchant, 30).retry_after_seconds, std::nullopt);
}

TEST(IfoodSettings, AllowsPlainHttpOnlyToThisMachine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://merchant-api.ifood.com.br", true},
      {"https://merchant-api.ifood.com.br/base", true},
      {"http://127.0.0.1:8123", true},
      {"http://localhost:8123", true},
      {"http://[::1]:8123", true},
      {"http://merchant-api.ifood.com.br", false},
      {"http://127.0.0.1.example.com", false},
      {"http://localhost.example.com:80", false},
      {"https://user:pass@merchant-api.ifood.com.br", false},
      {"ftp://merchant-api.ifood.com.br", false},
      {"merchant-api.ifood.com.br", false},
      {"https://", false},
      {"https://merchant-api.ifood.com.br/?x=1", false},
  };
  for (const auto& [url, usable] : cases) {
    EXPECT_EQ(!base_url_problem(url).has_value(), usable) << url;
  }
}

TEST(IfoodSettings, ComeFromTheEnvironmentWithoutABuiltInSecret) {
  std::map<std::string, std::string> environment;
  const auto lookup = [&environment](std::string_view name) -> std::optional<std::string> {
    const auto found = environment.find(std::string(name));
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_FALSE(ifood_settings_from(lookup).configured());
  EXPECT_EQ(ifood_settings_from(lookup).base_url, "https://merchant-api.ifood.com.br");

  environment = {{"ZUMBRA_IFOOD_BASE_URL", "http://127.0.0.1:9000/"},
                 {"ZUMBRA_IFOOD_CLIENT_ID", "id"},
                 {"ZUMBRA_IFOOD_CLIENT_SECRET", "very-secret"},
                 {"ZUMBRA_IFOOD_TIMEOUT_MS", "2500"}};
  const IfoodSettings settings = ifood_settings_from(lookup);
  EXPECT_TRUE(settings.configured());
  EXPECT_EQ(settings.base_url, "http://127.0.0.1:9000");
  EXPECT_EQ(settings.request_timeout, milliseconds(2500));

  const std::vector<std::map<std::string, std::string>> refused = {
      {{"ZUMBRA_IFOOD_BASE_URL", "http://ifood.example.com"}},
      {{"ZUMBRA_IFOOD_CLIENT_ID", "id"}},
      {{"ZUMBRA_IFOOD_CLIENT_SECRET", "very-secret"}},
      {{"ZUMBRA_IFOOD_TIMEOUT_MS", "fast"}},
      {{"ZUMBRA_IFOOD_TIMEOUT_MS", "0"}},
  };
  for (const auto& bad : refused) {
    environment = bad;
    try {
      ifood_settings_from(lookup);
      ADD_FAILURE() << bad.begin()->first << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()).find("very-secret"), std::string::npos);
    }
  }
}

TEST(IfoodToken, FormCarriesTheCredentialsEncoded) {
  EXPECT_EQ(token_request_form("my id", "a&b=c+d"),
            "grantType=client_credentials&clientId=my%20id&clientSecret=a%26b%3Dc%2Bd");
}

TEST(IfoodToken, IsRenewedBeforeItExpires) {
  const milliseconds margin(300'000);
  const std::int64_t now = 1'000'000;
  struct Case {
    const char* body;
    std::optional<std::int64_t> renew_at;
  };
  const std::vector<Case> cases = {
      {R"({"accessToken":"t","type":"bearer","expiresIn":21600})", now + 21'600'000 - 300'000},
      // A life shorter than twice the margin is renewed halfway.
      {R"({"accessToken":"t","expiresIn":60})", now + 30'000},
      {R"({"accessToken":"","expiresIn":60})", std::nullopt},
      {R"({"accessToken":"t","expiresIn":0})", std::nullopt},
      {R"({"accessToken":"t"})", std::nullopt},
      {R"({"expiresIn":60})", std::nullopt},
      {R"(["t"])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto token = read_token_reply(c.body, now, margin);
    ASSERT_EQ(token.has_value(), c.renew_at.has_value()) << c.body;
    if (token) {
      EXPECT_EQ(token->renew_at_ms, *c.renew_at) << c.body;
    }
  }
  const AccessToken token{"t", now + 10};
  EXPECT_TRUE(needs_renewal(std::nullopt, now));
  EXPECT_FALSE(needs_renewal(token, now + 9));
  EXPECT_TRUE(needs_renewal(token, now + 10));
}

TEST(IfoodRequests, NameTheDocumentedPathsAndSayWhatIsSafeToRepeat) {
  struct Case {
    IfoodRequest request;
    const char* method;
    const char* path;
    bool idempotent;
    Subject subject;
  };
  const std::vector<Case> cases = {
      {token_request("id", "secret"), "POST", "/authentication/v1.0/oauth/token", true,
       Subject::kToken},
      {polling_request({"m1"}), "GET", "/events/v1.0/events:polling", true, Subject::kEvents},
      {acknowledgment_request({"e1"}), "POST", "/events/v1.0/events/acknowledgment", true,
       Subject::kEvents},
      {order_details_request("o/1"), "GET", "/order/v1.0/orders/o%2F1", true, Subject::kOrder},
      {order_action_request("o1", OrderAction::kConfirm), "POST", "/order/v1.0/orders/o1/confirm",
       true, Subject::kOrder},
      {order_action_request("o1", OrderAction::kReadyToPickup), "POST",
       "/order/v1.0/orders/o1/readyToPickup", true, Subject::kOrder},
      {order_action_request("o1", OrderAction::kDispatch), "POST", "/order/v1.0/orders/o1/dispatch",
       true, Subject::kOrder},
      {cancellation_reasons_request("o1"), "GET", "/order/v1.0/orders/o1/cancellationReasons", true,
       Subject::kOrder},
      {cancellation_request("o1", "501", ""), "POST", "/order/v1.0/orders/o1/requestCancellation",
       false, Subject::kOrder},
      {merchants_request(), "GET", "/merchant/v1.0/merchants", true, Subject::kMerchant},
      {merchant_request("m 1"), "GET", "/merchant/v1.0/merchants/m%201", true, Subject::kMerchant},
      {merchant_status_request("m1"), "GET", "/merchant/v1.0/merchants/m1/status", true,
       Subject::kMerchant},
      {interruptions_request("m1"), "GET", "/merchant/v1.0/merchants/m1/interruptions", true,
       Subject::kMerchant},
      {create_interruption_request("m1", "x", 0, 60'000, -180), "POST",
       "/merchant/v1.0/merchants/m1/interruptions", false, Subject::kMerchant},
      {delete_interruption_request("m1", "i/2"), "DELETE",
       "/merchant/v1.0/merchants/m1/interruptions/i%2F2", true, Subject::kInterruption},
      {opening_hours_request("m1"), "GET", "/merchant/v1.0/merchants/m1/opening-hours", true,
       Subject::kMerchant},
      {set_opening_hours_request("m1", {}), "PUT", "/merchant/v1.0/merchants/m1/opening-hours",
       true, Subject::kMerchant},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.request.method, c.method) << c.path;
    EXPECT_EQ(c.request.path, c.path);
    EXPECT_EQ(c.request.idempotent, c.idempotent) << c.path;
    EXPECT_EQ(c.request.subject, c.subject) << c.path;
    EXPECT_EQ(c.request.anonymous, c.request.subject == Subject::kToken) << c.path;
  }
}

TEST(IfoodRequests, CarryTheirBodiesAndHeaders) {
  const auto polling = polling_request({"m1", "m2"});
  ASSERT_EQ(polling.headers.size(), 1u);
  EXPECT_EQ(polling.headers[0],
            std::make_pair(std::string("x-polling-merchants"), std::string("m1,m2")));
  EXPECT_EQ(json::parse(acknowledgment_request({"e1", "e2"}).body),
            json::parse(R"([{"id":"e1"},{"id":"e2"}])"));
  EXPECT_EQ(json::parse(cancellation_request("o1", "501", "").body),
            json::parse(R"({"cancellationCode":"501"})"));
  EXPECT_EQ(json::parse(cancellation_request("o1", "501", "Sem entregador").body),
            json::parse(R"({"cancellationCode":"501","reason":"Sem entregador"})"));
  // 2026-12-16 12:00 UTC is 09:00 in São Paulo.
  const std::int64_t noon = 1'797'422'400'000;
  EXPECT_EQ(
      json::parse(
          create_interruption_request("m1", "Muitos pedidos", noon, noon + 30 * 60'000, -180).body),
      json::parse(R"({"description":"Muitos pedidos","start":"2026-12-16T09:00:00-03:00",
                            "end":"2026-12-16T09:30:00-03:00"})"));
  EXPECT_EQ(json::parse(set_opening_hours_request(
                            "m1", {{"MONDAY", "18:00", "00:00"}, {"TUESDAY", "11:30", "15:00"}})
                            .body),
            json::parse(R"({"storeId":"m1","shifts":[
              {"dayOfWeek":"MONDAY","start":"18:00:00","duration":360},
              {"dayOfWeek":"TUESDAY","start":"11:30:00","duration":210}]})"));
}

TEST(IfoodRequests, WriteLocalTimesWithTheirOffset) {
  EXPECT_EQ(local_iso_time(0, 0), "1970-01-01T00:00:00+00:00");
  EXPECT_EQ(local_iso_time(0, -180), "1969-12-31T21:00:00-03:00");
  EXPECT_EQ(local_iso_time(1'709'251'199'000, 0), "2024-02-29T23:59:59+00:00");
  EXPECT_EQ(local_iso_time(1'797'422'400'000, 330), "2026-12-16T17:30:00+05:30");
}

TEST(IfoodEvents, ReadsThePollingAnswer) {
  EXPECT_TRUE(read_polled_events(204, "").empty());
  EXPECT_THROW(read_polled_events(200, R"({"id":"e1"})"), std::invalid_argument);
  const auto events = read_polled_events(200, R"([
    {"id":"e1","code":"PLC","fullCode":"PLACED","orderId":"o1","merchantId":"m1",
     "createdAt":"2026-12-16T12:00:00.250Z","metadata":{"k":"v"}},
    {"code":"CFM","orderId":"o1"},
    {"id":"e3","code":"CFM"},
    "junk",
    {"id":"e4","code":"CFM","orderId":"o1","createdAt":"yesterday"}])");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, "e1");
  EXPECT_EQ(events[0].full_code, "PLACED");
  EXPECT_EQ(events[0].merchant_id, "m1");
  EXPECT_EQ(events[0].created_at_ms, 1'797'422'400'250);
  EXPECT_EQ(events[0].metadata["k"], "v");
  EXPECT_EQ(events[1].id, "e4");
  EXPECT_EQ(events[1].created_at_ms, std::nullopt);
}

OrderEvent event(std::string id, std::string order_id, std::string created_at) {
  OrderEvent made;
  made.id = std::move(id);
  made.order_id = std::move(order_id);
  made.created_at = std::move(created_at);
  made.created_at_ms = instant_ms(made.created_at);
  return made;
}

std::vector<std::string> ids_of(const std::vector<OrderEvent>& events) {
  std::vector<std::string> ids;
  ids.reserve(events.size());
  for (const auto& e : events) ids.push_back(e.id);
  return ids;
}

TEST(IfoodEvents, ArrangesABatchOldestFirstEachOnce) {
  const auto arranged = arrange_events(
      {event("cfm", "o1", "2026-12-16T12:00:05Z"), event("plc", "o1", "2026-12-16T12:00:00Z"),
       event("odd", "o2", "garbage"), event("cfm", "o1", "2026-12-16T12:00:05Z"),
       event("old", "o3", "2026-12-16T11:00:00-03:00"), event("b", "o4", "2026-12-16T12:00:00Z"),
       event("seen", "o5", "2026-12-16T10:00:00Z")},
      [](const std::string& id) { return id == "seen"; });
  EXPECT_EQ(ids_of(arranged.fresh), (std::vector<std::string>{"b", "plc", "cfm", "old", "odd"}));
  EXPECT_EQ(arranged.already_saved_ids, std::vector<std::string>{"seen"});
}

TEST(IfoodEvents, ALateEventDoesNotMoveItsOrderBack) {
  const auto late = event("e", "o1", "2026-12-16T12:00:00Z");
  EXPECT_TRUE(moves_order_forward(late, std::nullopt));
  EXPECT_TRUE(moves_order_forward(late, 1'797'422'400'000));
  EXPECT_FALSE(moves_order_forward(late, 1'797'422'400'001));
  EXPECT_FALSE(moves_order_forward(event("e", "o1", "bad"), 1));
}

TEST(IfoodReplies, ReadStoreAvailability) {
  struct Case {
    const char* body;
    std::optional<bool> open;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"[]", std::nullopt, ""},
      {R"([{"operation":"DELIVERY","salesChannel":"IFOOD","available":true,"state":"OK"}])", true,
       ""},
      {R"([{"operation":"DELIVERY","available":false,"state":"CLOSED",
            "message":{"title":"Loja fora do horário","subtitle":"Abre às 18h"}},
           {"operation":"TAKEOUT","available":true,"state":"WARNING"}])",
       true, ""},
      {R"([{"operation":"DELIVERY","available":false,"state":"ERROR",
            "message":{"title":"Loja desconectada"},
            "validations":[{"id":"is-connected","state":"ERROR",
                            "message":{"title":"Sem polling","subtitle":"Há 5 min"}}]}])",
       false, "Loja desconectada"},
      {R"([{"operation":"DELIVERY","state":"CLOSED"}])", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const Availability availability = read_status(c.body);
    EXPECT_EQ(availability.open, c.open) << c.body;
    EXPECT_EQ(availability.message, c.message) << c.body;
  }
  const auto detailed = read_status(cases[3].body);
  ASSERT_EQ(detailed.operations.size(), 1u);
  EXPECT_EQ(detailed.operations[0].operation, "delivery");
  EXPECT_EQ(detailed.operations[0].state, "ERROR");
  ASSERT_EQ(detailed.operations[0].validations.size(), 1u);
  EXPECT_EQ(detailed.operations[0].validations[0].message, "Sem polling");
  EXPECT_EQ(detailed.operations[0].validations[0].subtitle, "Há 5 min");
  EXPECT_EQ(read_status(cases[1].body).operations[0].sales_channel, "ifood-app");
  EXPECT_THROW(read_status(R"({"state":"OK"})"), std::invalid_argument);
}

TEST(IfoodReplies, ReadListsAndRefuseWrongShapes) {
  const auto merchants = read_merchants(
      R"([{"id":"m1","name":"Loja","corporateName":"Loja LTDA"},{"name":"sem id"}])");
  ASSERT_EQ(merchants.size(), 1u);
  EXPECT_EQ(merchants[0].corporate_name, "Loja LTDA");
  EXPECT_TRUE(read_cancellation_reasons(204, "").empty());
  const auto reasons = read_cancellation_reasons(
      200, R"([{"cancelCodeId":"501","description":"Problemas de sistema"},{"description":"x"}])");
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0].description, "Problemas de sistema");
  const auto pauses = read_interruptions(
      R"([{"id":"i1","description":"Chuva","start":"2026-12-16T09:00:00","end":"2026-12-16T10:00:00"}])");
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].end, "2026-12-16T10:00:00");
  EXPECT_EQ(read_order(R"({"id":"o1","displayId":"1234"})")["displayId"], "1234");
  EXPECT_THROW(read_order(R"({"displayId":"1234"})"), std::invalid_argument);
  EXPECT_THROW(read_merchants(R"({"id":"m1"})"), std::invalid_argument);
  EXPECT_THROW(read_interruptions("<html>"), std::invalid_argument);
  EXPECT_THROW(read_cancellation_reasons(200, "{}"), std::invalid_argument);
}

TEST(IfoodOpeningHours, FindsWhatIFoodWouldRefuse) {
  struct Case {
    std::vector<HoursInterval> week;
    bool valid;
  };
  const std::vector<Case> cases = {
      {{}, true},
      {{{"MONDAY", "11:00", "15:00"}, {"MONDAY", "15:00", "00:00"}}, true},
      {{{"MONDAY", "18:00", "00:00"}}, true},
      {{{"MONDAY", "11:00", "15:00"}, {"MONDAY", "14:00", "16:00"}}, false},
      {{{"MONDAY", "15:00", "11:00"}}, false},
      {{{"MONDAY", "11:00", "11:00"}}, false},
      {{{"FUNDAY", "11:00", "12:00"}}, false},
      {{{"MONDAY", "24:00", "12:00"}}, false},
      {{{"MONDAY", "9:00", "12:00"}}, false},
      {{{"MONDAY", "11:00:00", "12:00"}}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(!week_problem(cases[i].week).has_value(), cases[i].valid) << "case " << i;
  }
}

TEST(IfoodOpeningHours, ReadsIFoodShiftsIntoDays) {
  const auto week = week_of_ifood_shifts(json::parse(R"([
    {"id":"s1","dayOfWeek":"SUNDAY","start":"18:00:00","duration":480},
    {"dayOfWeek":"MONDAY","start":"18:00:00","duration":360},
    {"dayOfWeek":"MONDAY","start":"11:00:00","duration":240},
    {"dayOfWeek":"FUNDAY","start":"11:00:00","duration":60},
    {"dayOfWeek":"TUESDAY","start":"25:00:00","duration":60},
    {"dayOfWeek":"TUESDAY","start":"10:00:00","duration":0},
    {"dayOfWeek":"WEDNESDAY","start":"10:00","duration":30}])"));
  const std::vector<HoursInterval> expected = {
      {"MONDAY", "00:00", "02:00"},  // Sunday night past midnight
      {"MONDAY", "11:00", "15:00"},    {"MONDAY", "18:00", "00:00"},
      {"WEDNESDAY", "10:00", "10:30"}, {"SUNDAY", "18:00", "00:00"},
  };
  EXPECT_EQ(week, expected);
  EXPECT_TRUE(week_of_ifood_shifts(json::object()).empty());
}

}  // namespace
}  // namespace zumbra::marketplace::ifood
