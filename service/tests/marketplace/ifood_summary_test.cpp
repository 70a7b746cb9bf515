// The day's iFood orders and what became of each, as the reports page asks for them.
#include "common/clock.h"
#include "marketplace/sandbox_fixture.h"
#include "shifts/local_day.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// Milliseconds in 24 hours, used to step the clock by whole days.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// The calendar date in São Paulo for now, moved by offset_days: 0 is today, -1 is yesterday.
std::string local_day(std::int64_t offset_days) {
  return shifts::local_date(now_epoch_ms() + offset_days * kDayMs, "America/Sao_Paulo");
}

// from and to are inserted into the query as given, with no escaping.
std::string summary_path(const std::string& from, const std::string& to) {
  return "/order/ifood-summary?from=" + from + "&to=" + to;
}

TEST_P(MarketplaceApiTest, TheDaysSummarySaysWhatBecameOfEachOrder) {
  // Store index 0. The sandbox peer below pushes iFood orders into that same store.
  Caller cashier = service_->sign_in(0, "CASHIER");
  SandboxPeer ifood = service_->sandbox(0);
  // With the shift closed: one discarded, one cancelled by iFood, one still waiting.
  const json a = ifood.send_order(
      {{"displayId", "12"}, {"ifoodStoreName", "Loja Centro"}, {"confirmed", true}});
  // With no shift open this order is held, so it is discarded through its held-order id.
  cashier.expect(204, cashier.post("/order/held/" + a.at("id").get<std::string>() + "/discard"));
  // No displayId or store name is given, so both come back null in the summary.
  ifood.send_order({{"ifoodOrderId", "sem-numero"}});
  ifood.cancel("sem-numero");
  // Held because the shift is still closed. It stays OPEN.
  ifood.send_order(
      {{"displayId", "14"}, {"ifoodStoreName", "Loja Bairro"}, {"fulfillment", "PICKUP"}});
  // During the shift: one picked up at the counter, one concluded by iFood, one open.
  cashier.expect(201, cashier.post("/shift/open"));
  const json d = ifood.send_order(
      {{"displayId", "15"}, {"ifoodStoreName", "Loja Centro"}, {"confirmed", true}});
  // Sent with the default OWN_DELIVERY, but picked up at the counter, so it counts as PICKED_UP
  // with fulfillment PICKUP.
  cashier.expect(204, cashier.patch("/order/" + d.at("orderId").get<std::string>() + "/picked-up"));
  ifood.send_order({{"ifoodOrderId", "pelo-ifood"},
                    {"displayId", "16"},
                    {"ifoodStoreName", "Loja Centro"},
                    {"fulfillment", "IFOOD_DELIVERY"},
                    {"confirmed", true}});
  ifood.conclude("pelo-ifood");
  ifood.send_order({{"displayId", "17"}, {"ifoodStoreName", "Loja Centro"}});

  const std::string today = local_day(0);
  const json days = cashier.expect(200, cashier.get(summary_path(today, today)));
  ASSERT_EQ(days.size(), 1u);
  const json& summary = days[0];
  EXPECT_EQ(summary.at("date"), today);
  // Six orders arrived today. The byOutcome counts are: CANCELLED 1 (the order with no number),
  // OPEN 2 (14, 17), DISCARDED 1 (12), CONCLUDED_IN_IFOOD 1 (16) and PICKED_UP 1 (15).
  EXPECT_EQ(summary.at("received"), 6);
  EXPECT_EQ(summary.at("byOutcome"), json({{"DELIVERED", 0},
                                           {"DISPATCHED_BY_GESTOR", 0},
                                           {"CANCELLED", 1},
                                           {"EXPIRED", 0},
                                           {"OPEN", 2},
                                           {"DISCARDED", 1},
                                           {"CONCLUDED_IN_IFOOD", 1},
                                           {"PICKED_UP", 1}}));
  // Stores are sorted by name, with the nameless one last. Loja Centro has 4 orders (12, 15, 16,
  // 17): OWN_DELIVERY 2 (12, 17), PICKUP 1 (15, after its pickup) and IFOOD_DELIVERY 1 (16).
  EXPECT_EQ(summary.at("byStore"), json::parse(R"([
              {"storeName": "Loja Bairro", "received": 1,
               "byFulfillment": {"OWN_DELIVERY": 0, "PICKUP": 1, "IFOOD_DELIVERY": 0}},
              {"storeName": "Loja Centro", "received": 4,
               "byFulfillment": {"OWN_DELIVERY": 2, "PICKUP": 1, "IFOOD_DELIVERY": 1}},
              {"storeName": null, "received": 1,
               "byFulfillment": {"OWN_DELIVERY": 1, "PICKUP": 0, "IFOOD_DELIVERY": 0}}])"));
  const json& orders = summary.at("orders");
  ASSERT_EQ(orders.size(), 6u);
  // Orders are listed in arrival order, matching the calls above.
  const std::vector<std::pair<json, std::string>> expected = {
      {"12", "DISCARDED"}, {nullptr, "CANCELLED"},       {"14", "OPEN"},
      {"15", "PICKED_UP"}, {"16", "CONCLUDED_IN_IFOOD"}, {"17", "OPEN"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(orders[i].at("displayId"), expected[i].first) << i;
    EXPECT_EQ(orders[i].at("outcome"), expected[i].second) << i;
    EXPECT_TRUE(orders[i].at("receivedAt").is_string());
  }
  EXPECT_EQ(orders[3].at("fulfillment"), "PICKUP");  // it ended at the counter
  // receivedAt is an ISO text, so string order follows time order.
  EXPECT_LE(orders[0].at("receivedAt").get<std::string>(),
            orders[5].at("receivedAt").get<std::string>());

  // One summary per day of the period, empty days included; another store has none of these.
  const json two_days = cashier.expect(200, cashier.get(summary_path(local_day(-1), today)));
  ASSERT_EQ(two_days.size(), 2u);
  EXPECT_EQ(two_days[0].at("received"), 0);
  EXPECT_EQ(two_days[0].at("byOutcome").size(), 8u);
  EXPECT_EQ(two_days[1].at("received"), 6);
  // The caller from store 1 sees none of store 0's orders.
  Caller other = service_->sign_in(1, "OWNER");
  EXPECT_EQ(other.expect(200, other.get(summary_path(today, today)))[0].at("received"), 0);
}

TEST_P(MarketplaceApiTest, TheSummaryRefusesBadPeriods) {
  Caller owner = service_->sign_in(0, "OWNER");
  struct Case {
    std::string query;
    std::string code;
  };
  // The query must have both dates, in YYYY-MM-DD form, with from not after to. May 1 to June 1
  // covers 32 days, which is refused as too long.
  const std::vector<Case> cases = {
      {"", "INVALID_DATE"},
      {"?from=2026-06-01", "INVALID_DATE"},
      {"?from=01/06/2026&to=2026-06-01", "INVALID_DATE"},
      {"?from=2026-06-02&to=2026-06-01", "INVALID_DATE"},
      {"?from=2026-05-01&to=2026-06-01", "PERIOD_TOO_LONG"},
  };
  for (const Case& c : cases) {
    owner.refused(400, c.code, owner.get("/order/ifood-summary" + c.query));
  }
  // May 2 to June 1 covers 31 days inclusive, the longest period accepted, giving one summary per
  // day.
  EXPECT_EQ(owner.expect(200, owner.get(summary_path("2026-05-02", "2026-06-01"))).size(), 31u);
}

}  // namespace
}  // namespace zumbra::marketplace_testing
