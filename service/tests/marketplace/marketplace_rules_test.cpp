// Where marketplace orders go, when held ones may enter the shift, and what the day's summary
// says became of each: the rules as plain functions.
#include <gtest/gtest.h>

#include "app/config.h"
#include "http/api_error.h"
#include "marketplace/held_rules.h"
#include "marketplace/ifood_summary.h"
#include "marketplace/iso_instant.h"
#include "marketplace/marketplace_settings.h"
#include "marketplace/sandbox_order_input.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;

// One minute in milliseconds.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kNow = 1'781'000'000'000;  // 2026-06-09, an ordinary afternoon

TEST(HeldRules, ArrivalDependsOnTheReleaseTimeAndTheShift) {
  struct Case {
    std::optional<std::int64_t> release_at;
    bool shift_open;
    std::optional<HeldReason> held;
  };
  // A release time still in the future always holds the order as scheduled, whatever the shift. A
  // release at or before now counts as no release, so only a closed shift holds the order.
  const std::vector<Case> cases = {
      {std::nullopt, true, std::nullopt},
      {std::nullopt, false, HeldReason::kNoShift},
      {kNow + kMinute, true, HeldReason::kScheduled},
      {kNow + kMinute, false, HeldReason::kScheduled},
      // Its time already came: like any other order.
      {kNow, true, std::nullopt},
      {kNow - kMinute, false, HeldReason::kNoShift},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decide_arrival(c.release_at, c.shift_open, kNow).held, c.held)
        << c.release_at.value_or(0) << " " << c.shift_open;
  }
}

TEST(HeldRules, AScheduledOrderIsReleasedOneDeliveryTimeBeforeItsPromise) {
  // The release time is the promise minus the delivery minutes: kNow+60min minus 40 minutes gives
  // kNow+20min. With no promise there is no release time.
  EXPECT_EQ(release_time(kNow + 60 * kMinute, 40), kNow + 20 * kMinute);
  EXPECT_EQ(release_time(std::nullopt, 40), std::nullopt);
}

TEST(HeldRules, WhoNeedsADecision) {
  struct Case {
    HeldReason reason;
    std::optional<std::int64_t> release_at;
    std::optional<std::int64_t> confirmed_at;
    bool needs;
  };
  // A no-shift hold always needs a decision. A scheduled order needs one only once its release
  // time has come and it is still unconfirmed. Before release, or when confirmed, it does not.
  const std::vector<Case> cases = {
      {HeldReason::kNoShift, std::nullopt, std::nullopt, true},
      {HeldReason::kNoShift, std::nullopt, kNow, true},
      {HeldReason::kScheduled, kNow + kMinute, std::nullopt, false},
      {HeldReason::kScheduled, kNow + kMinute, kNow, false},
      // Its time came and nobody confirmed it: the service will not place it alone.
      {HeldReason::kScheduled, kNow, std::nullopt, true},
      {HeldReason::kScheduled, kNow - kMinute, kNow - 2 * kMinute, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needs_decision(c.reason, c.release_at, c.confirmed_at, kNow), c.needs)
        << reason_name(c.reason) << " " << c.release_at.value_or(0) << " "
        << c.confirmed_at.has_value();
  }
}

TEST(HeldRules, PlacementTextFollowsWhoDelivers) {
  // An empty fulfillment is treated like OWN_DELIVERY. Only PICKUP and IFOOD_DELIVERY give the
  // other text.
  EXPECT_EQ(held_placement("OWN_DELIVERY"), "nos Pendentes");
  EXPECT_EQ(held_placement(""), "nos Pendentes");
  EXPECT_EQ(held_placement("PICKUP"), "em Pedidos iFood");
  EXPECT_EQ(held_placement("IFOOD_DELIVERY"), "em Pedidos iFood");
}

TEST(HeldRules, DueTimeOnEntryKeepsAPromiseOnlyWhileItIsAhead) {
  // A promise still ahead of now is kept. With no promise, a second time still ahead is used
  // instead.
  EXPECT_EQ(due_time_on_entry(kNow + 30 * kMinute, kNow + 5 * kMinute, 40, kNow),
            kNow + 30 * kMinute);
  EXPECT_EQ(due_time_on_entry(std::nullopt, kNow + 25 * kMinute, 40, kNow), kNow + 25 * kMinute);
  // Placed hours after iFood's promise: the store's usual time from now.
  EXPECT_EQ(due_time_on_entry(kNow - 60 * kMinute, kNow - 90 * kMinute, 40, kNow),
            kNow + 40 * kMinute);
  EXPECT_EQ(due_time_on_entry(std::nullopt, std::nullopt, 30, kNow), kNow + 30 * kMinute);
}

TEST(HeldRules, AHeldOrderGoesStaleTwelveHoursAfterArrivalOrRelease) {
  // The order goes stale once now minus its start reaches kHeldLifetimeMs. Exactly the lifetime is
  // stale; one millisecond less is not.
  EXPECT_FALSE(is_stale(kNow - kHeldLifetimeMs + 1, std::nullopt, kNow));
  EXPECT_TRUE(is_stale(kNow - kHeldLifetimeMs, std::nullopt, kNow));
  // A scheduled order counts from its release time, which comes after its arrival.
  EXPECT_FALSE(is_stale(kNow - 2 * kHeldLifetimeMs, kNow - kHeldLifetimeMs + 1, kNow));
  EXPECT_TRUE(is_stale(kNow - 2 * kHeldLifetimeMs, kNow - kHeldLifetimeMs, kNow));
}

TEST(IfoodOutcome, WhatBecameOfEachOrder) {
  struct Case {
    OutcomeFacts facts;
    Outcome outcome;
  };
  // in_shift builds facts for an order in the shift with an order status. The gestor and concluded
  // flags default to false.
  const auto in_shift = [](std::string status, std::string fulfillment = "OWN_DELIVERY",
                           bool gestor = false, bool concluded = false) {
    return OutcomeFacts{IntakeState::kInShift, std::move(fulfillment), std::move(status), gestor,
                        concluded};
  };
  // outside builds facts for an order that never reached a shift, so it has no order status.
  const auto outside = [](IntakeState state, std::string fulfillment = "OWN_DELIVERY") {
    return OutcomeFacts{state, std::move(fulfillment), std::nullopt, false, false};
  };
  // For shift orders: a gestor flag turns DELIVERED into DISPATCHED_BY_GESTOR, and leaves
  // CANCELLED as it is. A concluded flag overrides the status. PICKUP turns both delivered and
  // concluded outcomes into PICKED_UP.
  const std::vector<Case> cases = {
      {outside(IntakeState::kHeld), Outcome::kOpen},
      {outside(IntakeState::kDiscarded), Outcome::kDiscarded},
      {outside(IntakeState::kExpired), Outcome::kExpired},
      {outside(IntakeState::kCancelled), Outcome::kCancelled},
      {outside(IntakeState::kConcluded), Outcome::kConcludedInIfood},
      {outside(IntakeState::kConcluded, "PICKUP"), Outcome::kPickedUp},
      {in_shift("PENDING"), Outcome::kOpen},
      {in_shift("DISPATCHED"), Outcome::kOpen},
      {in_shift("DELIVERED"), Outcome::kDelivered},
      {in_shift("DELIVERED", "PICKUP"), Outcome::kPickedUp},
      {in_shift("CANCELLED", "OWN_DELIVERY", true), Outcome::kCancelled},
      {in_shift("DELIVERED", "OWN_DELIVERY", true), Outcome::kDispatchedByGestor},
      {in_shift("DISPATCHED", "OWN_DELIVERY", false, true), Outcome::kConcludedInIfood},
      {in_shift("PENDING", "IFOOD_DELIVERY", false, true), Outcome::kConcludedInIfood},
      {in_shift("PENDING", "PICKUP", false, true), Outcome::kPickedUp},
  };
  for (const Case& c : cases) {
    // The outcomes are compared through outcome_key, so a failure prints text rather than enum
    // numbers.
    EXPECT_EQ(outcome_key(outcome_of(c.facts)), outcome_key(c.outcome))
        << static_cast<int>(c.facts.state) << " " << c.facts.order_status.value_or("-") << " "
        << c.facts.fulfillment;
  }
}

TEST(IfoodOutcome, DaySummaryCountsByOutcomeAndStoreKeepingArrivalOrder) {
  const std::vector<SummaryOrder> orders = {
      {"12", kNow, "Loja Centro", "OWN_DELIVERY", Outcome::kExpired},
      {std::nullopt, kNow + 1, std::nullopt, "PICKUP", Outcome::kDiscarded},
      {"15", kNow + 2, "Loja Centro", "IFOOD_DELIVERY", Outcome::kExpired},
      {"16", kNow + 3, "Loja Bairro", "OWN_DELIVERY", Outcome::kDelivered},
  };
  // The four orders are given out of store-name order to show that the orders list keeps input
  // order while byStore is sorted.
  const json summary = day_summary("2026-06-09", orders);
  EXPECT_EQ(summary.at("date"), "2026-06-09");
  EXPECT_EQ(summary.at("received"), 4);
  // Every outcome key appears, with zero for those that did not happen.
  EXPECT_EQ(summary.at("byOutcome"), json({{"DELIVERED", 1},
                                           {"DISPATCHED_BY_GESTOR", 0},
                                           {"CANCELLED", 0},
                                           {"EXPIRED", 2},
                                           {"OPEN", 0},
                                           {"DISCARDED", 1},
                                           {"CONCLUDED_IN_IFOOD", 0},
                                           {"PICKED_UP", 0}}));
  const json& by_store = summary.at("byStore");
  ASSERT_EQ(by_store.size(), 3u);
  // Compared as a JSON object, so key order does not matter.
  EXPECT_EQ(by_store[0],
            json({{"storeName", "Loja Bairro"},
                  {"byFulfillment", {{"OWN_DELIVERY", 1}, {"PICKUP", 0}, {"IFOOD_DELIVERY", 0}}},
                  {"received", 1}}));
  EXPECT_EQ(by_store[1].at("storeName"), "Loja Centro");
  EXPECT_EQ(by_store[1].at("byFulfillment"),
            json({{"OWN_DELIVERY", 1}, {"PICKUP", 0}, {"IFOOD_DELIVERY", 1}}));
  EXPECT_TRUE(by_store[2].at("storeName").is_null());  // the unnamed store comes last
  const json& list = summary.at("orders");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].at("displayId"), "12");
  EXPECT_TRUE(list[1].at("displayId").is_null());
  EXPECT_EQ(list[1].at("outcome"), "DISCARDED");
  // kNow+3 prints in UTC with millisecond precision.
  EXPECT_EQ(list[3].at("receivedAt"), "2026-06-09T10:13:20.003Z");

  // An empty day still reports all eight outcome keys and an empty byStore list.
  const json empty = day_summary("2026-06-10", {});
  EXPECT_EQ(empty.at("received"), 0);
  EXPECT_EQ(empty.at("byOutcome").size(), 8u);
  EXPECT_TRUE(empty.at("byStore").empty());
}

TEST(IsoInstant, ReadsUtcAndOffsetsAndRefusesTheRest) {
  EXPECT_EQ(parse_iso_instant("1970-01-01T00:00:00Z"), 0);
  // The fraction is read as milliseconds: ".003" adds 3 and ".5" adds 500.
  EXPECT_EQ(parse_iso_instant("2026-06-09T10:13:20.003Z"), kNow + 3);
  // 07:13:20 at -03:00 is 10:13:20 UTC, the same instant as kNow.
  EXPECT_EQ(parse_iso_instant("2026-06-09T07:13:20-03:00"), kNow);
  EXPECT_EQ(parse_iso_instant("2026-06-09T10:13:20.5Z"), kNow + 500);
  // A real leap day parses, while 2026-02-30 below is refused.
  EXPECT_EQ(parse_iso_instant("2024-02-29T00:00:00Z"), 1'709'164'800'000);
  // Refused: a date alone, a time without a zone, an impossible date, hour 24, a dot with no
  // digits, a space for the T, trailing space, and an offset without a colon.
  for (const char* bad : {"", "2026-06-09", "2026-06-09T10:13:20", "2026-02-30T00:00:00Z",
                          "2026-06-09T24:00:00Z", "2026-06-09T10:13:20.Z", "2026-06-09 09:33:20Z",
                          "2026-06-09T10:13:20Z ", "2026-06-09T10:13:20+0300"}) {
    EXPECT_EQ(parse_iso_instant(bad), std::nullopt) << bad;
  }
}

TEST(SandboxOrderInput, ReadsTheOrderRecordFields) {
  const MarketplaceOrder order =
      parse_sandbox_order({{"ifoodOrderId", "abc-123"},
                           {"displayId", " 4821 "},
                           {"ifoodStoreName", "Loja Centro"},
                           {"fulfillment", "PICKUP"},
                           {"streetName", "Rua Dr. Souza Alves"},
                           {"streetNumber", "120"},
                           {"neighborhood", "Centro"},
                           {"latitude", -23.02},
                           {"longitude", -45.55},
                           {"paymentMethod", "CASH"},
                           {"amountToCollect", "52.90"},
                           {"changeFor", 100},
                           {"deliveryCode", "1234"},
                           {"isTest", true},
                           {"confirmed", true},
                           {"createdAt", "2026-06-09T09:30:00Z"},
                           {"scheduledDeliveryAt", "2026-06-09T12:00:00Z"}},
                          kNow);
  EXPECT_EQ(order.external_id, "abc-123");
  // The displayId is stored trimmed.
  EXPECT_EQ(order.display_id, "4821");
  EXPECT_EQ(order.merchant_name, "Loja Centro");
  EXPECT_EQ(order.fulfillment, "PICKUP");
  // The string "52.90" becomes 5290 cents, and the number 100 becomes 10000 cents.
  EXPECT_EQ(order.amount_to_collect_cents, 5290);
  EXPECT_EQ(order.change_for_cents, 10000);
  EXPECT_EQ(order.delivery_code, "1234");
  EXPECT_TRUE(order.is_test);
  // "confirmed": true sets confirmed_at to the now passed in, kNow, not to any time in the body.
  EXPECT_EQ(order.confirmed_at, kNow);
  EXPECT_EQ(order.created_at, *parse_iso_instant("2026-06-09T09:30:00Z"));
  EXPECT_EQ(order.scheduled_delivery_at, *parse_iso_instant("2026-06-09T12:00:00Z"));

  // With an empty body: no external id, fulfillment OWN_DELIVERY, created_at set to now, and no
  // confirmation.
  const MarketplaceOrder bare = parse_sandbox_order(json::object(), kNow);
  EXPECT_TRUE(bare.external_id.empty());
  EXPECT_EQ(bare.fulfillment, "OWN_DELIVERY");
  EXPECT_EQ(bare.created_at, kNow);
  EXPECT_EQ(bare.confirmed_at, std::nullopt);
}

TEST(SandboxOrderInput, RefusesWhatAMarketplaceWouldNeverSend) {
  struct Case {
    json body;
    std::string code;
  };
  // A latitude without a longitude is INVALID_LOCATION, while an out-of-range latitude is
  // INVALID_FIELD. Delivery scheduled before creation is refused as INVALID_DATE.
  const std::vector<Case> cases = {
      {{{"ifoodOrderId", "a b"}}, "INVALID_FIELD"},
      {{{"ifoodOrderId", std::string(65, 'x')}}, "INVALID_FIELD"},
      {{{"fulfillment", "DRONE"}}, "INVALID_FIELD"},
      {{{"latitude", -23.0}}, "INVALID_LOCATION"},
      {{{"latitude", 91}, {"longitude", 0}}, "INVALID_FIELD"},
      {{{"amountToCollect", -1}}, "INVALID_AMOUNT"},
      {{{"createdAt", "ontem"}}, "INVALID_DATE"},
      {{{"createdAt", "2026-06-09T12:00:00Z"}}, "INVALID_DATE"},  // in the future
      {{{"createdAt", "2026-06-09T09:00:00Z"}, {"scheduledDeliveryAt", "2026-06-09T08:00:00Z"}},
       "INVALID_DATE"},
      {{{"confirmed", "sim"}}, "INVALID_FIELD"},
      {{{"displayId", std::string(21, '9')}}, "FIELD_TOO_LONG"},
  };
  for (const Case& c : cases) {
    try {
      parse_sandbox_order(c.body, kNow);
      ADD_FAILURE() << "accepted " << c.body;
    } catch (const http::ApiError& error) {
      // Every refusal is a 400 with its own code and a non-empty message.
      EXPECT_EQ(error.status(), 400) << c.body;
      EXPECT_EQ(error.code(), c.code) << c.body;
      EXPECT_FALSE(error.message().empty());
    }
  }
}

app::Settings settings_with(app::SettingValues overrides) {
  // Builds settings from two empty sources plus the overrides. settings_from throws ConfigError
  // for any value it rejects.
  return app::settings_from(app::merge_sources({}, {}, overrides));
}

TEST(SandboxSettings, TheSandboxNeedsATokenOfItsOwn) {
  EXPECT_EQ(settings_with({}).marketplace.kind, MarketplaceKind::kNone);
  // Turning the sandbox on without a token, or with the 5-character "curto", is refused. So is
  // "sim" as the switch value.
  EXPECT_THROW(settings_with({{"sandbox-marketplace", "on"}}), app::ConfigError);
  EXPECT_THROW(settings_with({{"sandbox-marketplace", "on"}, {"sandbox-token", "curto"}}),
               app::ConfigError);
  EXPECT_THROW(settings_with({{"sandbox-marketplace", "sim"}}), app::ConfigError);
  EXPECT_THROW(settings_with({{"marketplace", "sandbox"}}), app::ConfigError);
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"sandbox-marketplace", "on"}, {"marketplace", "sandbox"}}) {
    // Either way of turning the sandbox on works once a 16-character token is given, and the token
    // is kept.
    const auto on = settings_with({{key, value}, {"sandbox-token", "0123456789abcdef"}});
    EXPECT_EQ(on.marketplace.kind, MarketplaceKind::kSandbox) << key;
    EXPECT_EQ(on.marketplace.sandbox.token, "0123456789abcdef") << key;
  }
}

TEST(MarketplaceSettings, TheIfoodLinkNeedsItsCredentialsAndNeverEchoesTheSecret) {
  const auto defaults = settings_with({}).marketplace.ifood;
  EXPECT_EQ(defaults.base_url, "https://merchant-api.ifood.com.br");
  EXPECT_EQ(defaults.request_timeout, std::chrono::milliseconds(15'000));
  // With no credentials, configured() is false.
  EXPECT_FALSE(defaults.configured());

  const auto local = settings_with({{"ifood-base-url", "http://127.0.0.1:8099/"},
                                    {"ifood-client-id", "app-id"},
                                    {"ifood-client-secret", "segredo-do-app-123"},
                                    {"ifood-timeout-ms", "2500"}})
                         .marketplace;
  // Credentials alone do not select iFood: without a marketplace key the kind stays kNone.
  EXPECT_EQ(local.kind, MarketplaceKind::kNone);
  // The trailing slash is dropped from the base URL. Plain http is accepted here for 127.0.0.1.
  EXPECT_EQ(local.ifood.base_url, "http://127.0.0.1:8099");
  EXPECT_EQ(local.ifood.client_id, "app-id");
  EXPECT_EQ(local.ifood.client_secret, "segredo-do-app-123");
  EXPECT_EQ(local.ifood.request_timeout, std::chrono::milliseconds(2'500));

  const std::string secret = "segredo-do-app-123";
  struct Case {
    app::SettingValues values;
    std::string says;
  };
  // Each refusal message must contain the text in says. The cases cover an unknown marketplace,
  // missing id or secret, iFood together with the sandbox, http to a non-loopback host, and a 50
  // ms timeout.
  const std::vector<Case> refused = {
      {{{"marketplace", "rappi"}}, "marketplace"},
      {{{"marketplace", "ifood"}}, "ifood-client-id e ifood-client-secret"},
      {{{"marketplace", "ifood"}, {"ifood-client-secret", secret}}, "ZUMBRA_IFOOD_CLIENT_ID"},
      {{{"marketplace", "ifood"},
        {"sandbox-marketplace", "on"},
        {"sandbox-token", "0123456789abcdef"}},
       "sandbox-marketplace"},
      {{{"ifood-base-url", "http://ifood.example.com"},
        {"ifood-client-id", "app-id"},
        {"ifood-client-secret", secret}},
       "ZUMBRA_IFOOD_BASE_URL"},
      {{{"ifood-timeout-ms", "50"}, {"ifood-client-secret", secret}, {"ifood-client-id", "a"}},
       "ZUMBRA_IFOOD_TIMEOUT_MS"},
      // Not built into this version yet: refused rather than run half-made.
      {{{"marketplace", "ifood"}, {"ifood-client-id", "app-id"}, {"ifood-client-secret", secret}},
       "ainda não disponível"},
  };
  for (const Case& c : refused) {
    try {
      settings_with(c.values);
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const app::ConfigError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      // No error message may contain the client secret, even when the secret was one of the
      // inputs.
      EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace zumbra::marketplace
