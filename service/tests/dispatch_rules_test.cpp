// The pure rules of the dispatch work: money, distances, statuses, days and report totals.
#include <gtest/gtest.h>

#include "couriers/candidate_search.h"
#include "http/api_error.h"
#include "money/cents.h"
#include "money/distance.h"
#include "money/order_fee.h"
#include "orders/manual_order.h"
#include "orders/order_status.h"
#include "records/iso_time.h"
#include "records/location_token.h"
#include "reports/report_rules.h"
#include "shifts/local_day.h"

namespace zumbra {
namespace {

using nlohmann::json;

// Numbers and numeric texts convert to whole cents. 0.1 + 0.2 (not exactly 0.3 as a double) gives
// 30, and 19.995 gives 2000 rather than 1999. Texts that are not plain amounts, booleans and
// arrays give nullopt.
TEST(Money, ReaisBecomeWholeCentsFromNumbersAndNumericTexts) {
  struct Case {
    json value;
    std::optional<std::int64_t> cents;
  };
  const std::vector<Case> cases = {
      {25.5, 2550},         {"25.50", 2550},
      {0.1 + 0.2, 30},      {19.995, 2000},
      {-2.5, -250},         {"abc", std::nullopt},
      {"", std::nullopt},   {"1e400", std::nullopt},
      {true, std::nullopt}, {json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(money::parse_reais(c.value), c.cents) << c.value;
}

// A text amount is an optional sign, digits (leading zeros allowed) and at most two decimals.
// Twelve integer digits are accepted; thirteen give nullopt. Each case is checked both through
// reais_text_cents and through parse_reais on a JSON string, so the two paths must agree.
TEST(Money, TextAmountsAreASignDigitsAndAtMostTwoDecimals) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> cents;
  };
  const std::vector<Case> cases = {
      {"7.50", 750},
      {"7.5", 750},
      {"7", 700},
      {"0", 0},
      {"-3.25", -325},
      {"+12.05", 1205},
      {"000010.10", 1010},
      {"999999999999.99", 99'999'999'999'999},
      // What strtod would take, and nothing a form sends as money:
      {"0x10", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1e3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      // Spaces, bare dots, commas, a third decimal, signs alone or doubled:
      {" 9.5", std::nullopt},
      {"9.5 ", std::nullopt},
      {"9.", std::nullopt},
      {".5", std::nullopt},
      {"12,50", std::nullopt},
      {"1.005", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"", std::nullopt},
      {"1000000000000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(money::reais_text_cents(c.text), c.cents) << '"' << c.text << '"';
    EXPECT_EQ(money::parse_reais(json(c.text)), c.cents) << '"' << c.text << '"';
  }
}

TEST(Money, DecimalTextsForDistancesArePlainNumbersToo) {
  EXPECT_EQ(money::decimal_value(json("2.75")), 2.75);
  EXPECT_EQ(money::decimal_value(json("-3")), -3.0);
  EXPECT_EQ(money::decimal_value(json(4.5)), 4.5);
  // Distance texts follow the same plain-number rule. Hex, exponents, spaces, bare or trailing
  // dots, an empty string and inf all give nullopt.
  for (const std::string text : {"0x10", "1e3", " 2", "2.", ".5", "", "inf"}) {
    EXPECT_EQ(money::decimal_value(json(text)), std::nullopt) << '"' << text << '"';
  }
}

// 10000.0 reais is accepted as 1,000,000 cents, but 10000.01 is refused. Null and absent fields
// give nullopt. kAny allows -1 (-100 cents), kNonNegative allows 0 but not negatives, and
// kPositive refuses 0. Each refusal is a 400 whose message contains the field's name.
TEST(Money, RequestAmountsAreBoundedAndSigned) {
  const json body = {{"ok", 10000.0}, {"over", 10000.01}, {"negative", -1},
                     {"zero", 0},     {"text", "12,50"},  {"null", nullptr}};
  EXPECT_EQ(money::optional_amount(body, "ok", money::Sign::kPositive), 1'000'000);
  EXPECT_EQ(money::optional_amount(body, "null", money::Sign::kPositive), std::nullopt);
  EXPECT_EQ(money::optional_amount(body, "absent", money::Sign::kPositive), std::nullopt);
  EXPECT_EQ(money::optional_amount(body, "negative", money::Sign::kAny), -100);
  EXPECT_EQ(money::optional_amount(body, "zero", money::Sign::kNonNegative), 0);
  for (const auto& [field, sign] :
       std::vector<std::pair<std::string, money::Sign>>{{"over", money::Sign::kAny},
                                                        {"negative", money::Sign::kNonNegative},
                                                        {"zero", money::Sign::kPositive},
                                                        {"text", money::Sign::kAny}}) {
    try {
      money::optional_amount(body, field, sign);
      ADD_FAILURE() << field << " was accepted";
    } catch (const http::ApiError& error) {
      EXPECT_EQ(error.status(), 400) << field;
      EXPECT_NE(error.message().find(field), std::string::npos);
    }
  }
}

TEST(Distance, HaversineMatchesKnownDistances) {
  // One thousandth of a degree of latitude is about 111 m anywhere.
  EXPECT_NEAR(money::distance_meters({-23.0, -45.5}, {-23.001, -45.5}), 111.2, 0.5);
  // Identical points are at distance zero, to within 1e-9.
  EXPECT_NEAR(money::distance_meters({-23.0262, -45.5553}, {-23.0262, -45.5553}), 0.0, 1e-9);
  // Taubaté to São Paulo (Praça da Sé), about 125 km as the crow flies.
  EXPECT_NEAR(money::distance_meters({-23.0262, -45.5553}, {-23.5505, -46.6333}) / 1000, 124.6,
              0.1);
}

// The first value of a band is compared inclusively with the distance. 3000 gets 600, 3000.5 moves
// to the next band's 800, 8000 still gets 1200, and anything past the last limit, or any distance
// with no bands at all, gives no fee.
TEST(Fees, BandsPickTheFirstLimitCoveringTheDistance) {
  const std::vector<stores::DeliveryRange> bands = {{3000, 600}, {5000, 800}, {8000, 1200}};
  EXPECT_EQ(money::fee_for_distance(bands, 0), 600);
  EXPECT_EQ(money::fee_for_distance(bands, 3000), 600);
  EXPECT_EQ(money::fee_for_distance(bands, 3000.5), 800);
  EXPECT_EQ(money::fee_for_distance(bands, 8000), 1200);
  EXPECT_EQ(money::fee_for_distance(bands, 8001), std::nullopt);
  EXPECT_EQ(money::fee_for_distance({}, 10), std::nullopt);
}

// Read from the cases: a typed fee wins over the band and counts as set by hand unless it came
// from the preview. With no typed fee, the distance picks a band, and no distance or a distance
// beyond the bands gives no fee. A typed 0 is kept as a real fee set by hand.
TEST(Fees, NewOrderFeeComesFromTheTypedValueThePreviewOrTheBands) {
  const std::vector<stores::DeliveryRange> bands = {{3000, 600}, {5000, 800}};
  struct Case {
    money::FeeInput input;
    std::optional<std::int64_t> fee;
    bool by_hand;
  };
  const std::vector<Case> cases = {
      {{750, false, 1000.0}, 750, true},  // typed wins over the band
      {{800, true, 4000.0}, 800, false},  // the preview's own figure
      {{std::nullopt, false, 4000.0}, 800, false},
      {{std::nullopt, false, 9000.0}, std::nullopt, false},  // beyond the last band
      {{std::nullopt, false, std::nullopt}, std::nullopt, false},
      {{0, false, std::nullopt}, 0, true},
  };
  for (const Case& c : cases) {
    const money::FeeDecision decision = money::decide_new_order_fee(c.input, bands);
    EXPECT_EQ(decision.fee_cents, c.fee);
    EXPECT_EQ(decision.set_by_hand, c.by_hand);
  }
}

// The allowed moves include going back to PENDING from ASSIGNED or DISPATCHED, and going from
// PENDING straight to DELIVERED. PENDING cannot reach DISPATCHED without ASSIGNED. DELIVERED and
// CANCELLED allow none of the moves listed, and a status cannot move to itself.
TEST(OrderStatus, OnlyTheAllowedMovesAreAccepted) {
  using orders::OrderStatus;
  using S = OrderStatus;
  const std::vector<std::tuple<S, S, bool>> cases = {
      {S::kPending, S::kAssigned, true},     {S::kAssigned, S::kDispatched, true},
      {S::kDispatched, S::kDelivered, true}, {S::kPending, S::kDelivered, true},
      {S::kAssigned, S::kPending, true},     {S::kDispatched, S::kPending, true},
      {S::kPending, S::kCancelled, true},    {S::kDispatched, S::kCancelled, true},
      {S::kPending, S::kDispatched, false},  {S::kAssigned, S::kDelivered, false},
      {S::kDelivered, S::kCancelled, false}, {S::kCancelled, S::kPending, false},
      {S::kDelivered, S::kPending, false},   {S::kPending, S::kPending, false},
  };
  for (const auto& [from, to, allowed] : cases) {
    EXPECT_EQ(orders::may_transition(from, to), allowed)
        << orders::status_name(from) << " -> " << orders::status_name(to);
  }
  // Each of the five names parses and is written back unchanged. An unknown name parses to
  // nullopt.
  for (const auto name : {"PENDING", "ASSIGNED", "DISPATCHED", "DELIVERED", "CANCELLED"}) {
    EXPECT_EQ(orders::status_name(*orders::parse_status(name)), name);
  }
  EXPECT_EQ(orders::parse_status("LOST"), std::nullopt);
}

TEST(LocalDay, DatesFollowTheStoreTimeZone) {
  // 2026-12-15 00:00 in São Paulo is 03:00 UTC.
  EXPECT_EQ(shifts::local_day_start_ms("2026-12-15", "America/Sao_Paulo"), 1797303600000);
  // For the same date, Manaus's day starts 3,600,000 ms (one hour) later than São Paulo's.
  EXPECT_EQ(shifts::local_day_start_ms("2026-12-15", "America/Manaus"), 1797307200000);
  // One millisecond before the São Paulo day start still belongs to the previous local date.
  EXPECT_EQ(shifts::local_date(1797303599999, "America/Sao_Paulo"), "2026-12-14");
  EXPECT_EQ(shifts::local_date(1797303600000, "America/Sao_Paulo"), "2026-12-15");
  // An impossible date, an unpadded month, another format, an empty text and trailing characters
  // each give nullopt.
  for (const auto bad : {"2026-02-30", "2026-1-15", "15/12/2026", "", "2026-12-15x"}) {
    EXPECT_EQ(shifts::local_day_start_ms(bad, "America/Sao_Paulo"), std::nullopt) << bad;
  }
  // The UTC text keeps the milliseconds: 1797303600123 becomes 03:00:00.123Z.
  EXPECT_EQ(records::iso_utc(1797303600123), "2026-12-15T03:00:00.123Z");
}

// A token issued with one key reads back the point to within 1e-7 degrees. It must fail under a
// different key, after one character changes, or when it has no dot.
TEST(LocationToken, OnlyTheServiceKeyOpensIt) {
  const std::string key = records::location_token_key("signing-key-one");
  const std::string token = records::issue_location_token({-23.0262, -45.5553}, key);
  const auto point = records::read_location_token(token, key);
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->latitude, -23.0262, 1e-7);
  EXPECT_NEAR(point->longitude, -45.5553, 1e-7);
  EXPECT_FALSE(records::read_location_token(token, records::location_token_key("other-key")));
  std::string tampered = token;
  // Setting the third character to 'B' if it is 'A' and to 'A' otherwise guarantees that the
  // character changes.
  tampered[2] = tampered[2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(records::read_location_token(tampered, key));
  EXPECT_FALSE(records::read_location_token("no-dot", key));
}

TEST(ManualOrder, BodyIsCheckedInPlainPortuguese) {
  const json good = {{"streetName", " Rua das Flores "},
                     {"streetNumber", "12"},
                     {"amountToCollect", 42},
                     {"paymentMethod", "CASH"},
                     {"changeFor", 50},
                     {"hasDrink", true},
                     {"deliveryFee", 7.5},
                     {"deliveryFeeFromPreview", false}};
  // Parsing trims the street name and turns reais into cents: 42 becomes 4200, 50 becomes 5000 and
  // 7.5 becomes 750.
  const orders::ManualOrderInput in = orders::parse_manual_order(good);
  EXPECT_EQ(in.street_name, "Rua das Flores");
  EXPECT_EQ(in.amount_to_collect_cents, 4200);
  EXPECT_EQ(in.change_for_cents, 5000);
  EXPECT_EQ(in.delivery_fee_cents, 750);
  EXPECT_FALSE(in.fee_from_preview);
  EXPECT_TRUE(in.has_drink);

  struct Bad {
    json patch;
    std::string code;
  };
  // Each case merges one change into the good body. A null in a merge patch removes the key, so
  // the streetNumber and paymentMethod cases test absent fields. A change of 42 against an amount
  // of 42 is refused, and a complement of 121 characters is too long.
  const std::vector<Bad> bad = {
      {{{"streetName", "  "}}, "ADDRESS_REQUIRED"},
      {{{"streetNumber", nullptr}}, "ADDRESS_REQUIRED"},
      {{{"changeFor", 42}}, "CHANGE_TOO_SMALL"},
      {{{"paymentMethod", "PAID"}}, "INVALID_PAYMENT_METHOD"},
      {{{"paymentMethod", nullptr}}, "PAYMENT_INCOMPLETE"},
      {{{"amountToCollect", 10000.01}}, "INVALID_AMOUNT"},
      {{{"deliveryFee", -1}}, "INVALID_AMOUNT"},
      {{{"deliveryMinutes", 0}}, "INVALID_DELIVERY_MINUTES"},
      {{{"deliveryMinutes", "40"}}, "INVALID_DELIVERY_MINUTES"},
      {{{"hasDrink", "sim"}}, "INVALID_FIELD"},
      {{{"complement", std::string(121, 'a')}}, "FIELD_TOO_LONG"},
  };
  for (const Bad& b : bad) {
    json body = good;
    // The merge is applied to a copy, so each case starts from the unchanged good body.
    body.merge_patch(b.patch);
    try {
      orders::parse_manual_order(body);
      ADD_FAILURE() << b.patch << " was accepted";
    } catch (const http::ApiError& error) {
      EXPECT_EQ(error.status(), 400);
      EXPECT_EQ(error.code(), b.code) << b.patch;
    }
  }
  // Paid online: nothing to collect, no payment method.
  const orders::ManualOrderInput paid =
      orders::parse_manual_order({{"streetName", "Rua A"}, {"streetNumber", "1"}});
  EXPECT_EQ(paid.amount_to_collect_cents, std::nullopt);
}

// Names match regardless of case and accents, so "joao" and "JOÃO" both find João. The search
// "991234" matches the phone's digits once punctuation is ignored, while "12" is too short to be a
// phone search. The public id "mb-42" matches regardless of case but "mb-4" does not. An empty
// search matches anyone.
TEST(CandidateSearch, MatchesNameAccentsPhoneDigitsAndPublicId) {
  const std::optional<std::string> phone = "(12) 99123-4567";
  const std::optional<std::string> public_id = "MB-42";
  struct Case {
    std::string search;
    bool matches;
  };
  for (const Case& c : std::vector<Case>{{"joao", true},
                                         {"JOÃO", true},
                                         {"são", false},
                                         {"991234", true},
                                         {"12", false},  // too few digits to mean a phone
                                         {"mb-42", true},
                                         {"mb-4", false},
                                         {"", true}}) {
    EXPECT_EQ(couriers::matches_search(c.search, "João Sebastião", phone, public_id), c.matches)
        << c.search;
  }
}

// Only the id and the fee are set, so every other field of the line keeps its default.
reports::DeliveryLine line(std::string id, std::optional<std::int64_t> fee) {
  reports::DeliveryLine delivery;
  delivery.order_id = std::move(id);
  delivery.fee_cents = fee;
  return delivery;
}

// In one-fee-per-order mode, the waived line and the cancelled unpaid line add nothing, while the
// cancelled paid line and the in-transit line keep their fees. So 600 + 800 + 1200 + 600 = 3200.
// Adjustments give 500 - 2000 = -1500, and the total is 3200 + 5000 - 1500 = 6700. The unpaid line
// shows a fee of 0 without being marked waived.
TEST(ReportTotals, FeesDailyRateAndAdjustmentsAddUp) {
  reports::CourierInput courier{"m1", "Ana", 5000, {}, {}};
  courier.deliveries.push_back(line("a", 600));
  courier.deliveries.push_back(line("b", 800));
  auto waived = line("c", 800);
  waived.waived = true;
  courier.deliveries.push_back(waived);
  auto cancelled_paid = line("d", 1200);
  cancelled_paid.cancelled = true;
  courier.deliveries.push_back(cancelled_paid);
  auto cancelled_unpaid = line("e", 1200);
  cancelled_unpaid.cancelled = true;
  cancelled_unpaid.fee_paid = false;
  courier.deliveries.push_back(cancelled_unpaid);
  auto out = line("f", 600);
  out.in_transit = true;
  courier.deliveries.push_back(out);
  courier.adjustments = {{"x", "gorjeta", 500}, {"y", "vale", -2000}};

  const reports::CourierTotals totals = reports::courier_totals(courier, false);
  EXPECT_EQ(totals.delivery_total_cents, 600 + 800 + 1200 + 600);
  EXPECT_EQ(totals.adjustments_total_cents, -1500);
  EXPECT_EQ(totals.total_cents, 3200 + 5000 - 1500);
  EXPECT_EQ(totals.in_transit_count, 1);
  EXPECT_EQ(totals.missing_fee_count, 0);
  EXPECT_FALSE(totals.total_is_partial);
  EXPECT_TRUE(totals.outcomes[2].waived);
  EXPECT_EQ(totals.outcomes[4].fee_cents, 0);
  EXPECT_FALSE(totals.outcomes[4].waived);
}

TEST(ReportTotals, MissingFeesAndMissingDailyRateMakeThePartialTotal) {
  // Line b has no fee and the daily rate is missing. The total is still the known 600, but it is
  // flagged as partial, and the missing-fee count is 1.
  reports::CourierInput courier{
      "m1", "Ana", std::nullopt, {line("a", 600), line("b", std::nullopt)}, {}};
  const reports::CourierTotals totals = reports::courier_totals(courier, false);
  EXPECT_EQ(totals.missing_fee_count, 1);
  EXPECT_TRUE(totals.outcomes[1].fee_missing);
  EXPECT_TRUE(totals.total_is_partial);
  EXPECT_EQ(totals.total_cents, 600);
}

TEST(ReportTotals, OneFeePerGroupWhenTheStoreAsksForIt) {
  auto first = line("a", 700);
  first.group_id = "g";
  auto second = line("b", 700);
  second.group_id = "g";
  auto alone = line("c", 500);
  // Lines a and b share group g, while c has no group.
  const reports::CourierInput courier{"m1", "Ana", 0, {first, second, alone}, {}};

  // With one fee per group, only the first line of group g pays. 700 + 500 = 1200, and the second
  // line is marked waived and carried by the group.
  const reports::CourierTotals single = reports::courier_totals(courier, true);
  EXPECT_EQ(single.delivery_total_cents, 1200);
  EXPECT_FALSE(single.outcomes[0].waived);
  EXPECT_TRUE(single.outcomes[1].waived);
  EXPECT_TRUE(single.outcomes[1].carried_by_group);
  EXPECT_FALSE(single.outcomes[0].carried_by_group);

  const reports::CourierTotals each = reports::courier_totals(courier, false);
  // Paying per order, every line counts: 700 + 700 + 500 = 1900.
  EXPECT_EQ(each.delivery_total_cents, 1900);
}

TEST(ReportTotals, AFailedTripPaysItsOrdersFeesOnceForTheTrip) {
  using reports::TripOrder;
  const std::vector<TripOrder> mixed = {{"a", 600, false}, {"b", std::nullopt, false}};
  const std::vector<TripOrder> waived_first = {{"a", 600, true}, {"b", 400, false}};
  struct Case {
    const char* name;
    std::vector<TripOrder> orders;
    bool single_fee;
    std::optional<std::int64_t> fee;
    std::vector<std::size_t> missing;
  };
  // A failed trip sums its orders' fees, but one unknown fee leaves the sum open and lists that
  // order's index as missing. With one fee per group, only the first order not waived counts. When
  // every order is waived, the trip pays 0.
  const std::vector<Case> cases = {
      {"every fee added", {{"a", 600, false}, {"b", 400, false}}, false, 1000, {}},
      {"one unknown fee leaves it open", mixed, false, std::nullopt, {1}},
      {"one fee per group: the first counts", mixed, true, 600, {}},
      {"one fee per group: the first unknown",
       {{"a", std::nullopt, false}, {"b", 400, false}},
       true,
       std::nullopt,
       {0}},
      {"a waived order counts as nothing", waived_first, false, 400, {}},
      {"a waived first order passes the trip on", waived_first, true, 400, {}},
      {"every order waived", {{"a", 600, true}}, true, 0, {}},
  };
  for (const Case& c : cases) {
    const reports::TripFee trip = reports::failed_trip_fee(c.orders, c.single_fee);
    EXPECT_EQ(trip.fee_cents, c.fee) << c.name;
    EXPECT_EQ(trip.missing, c.missing) << c.name;
  }

  // A failed delivery line takes its fee from its trip orders. Per order, b's unknown fee adds one
  // to the missing count; with one fee per group, only a's 600 is counted.
  reports::DeliveryLine failed;
  failed.failed_delivery = true;
  failed.order_id = "a";
  failed.trip_orders = mixed;
  const reports::CourierInput courier{"m1", "Ana", 0, {failed}, {}};
  EXPECT_EQ(reports::courier_totals(courier, false).missing_fee_count, 1);
  EXPECT_EQ(reports::courier_totals(courier, true).delivery_total_cents, 600);
}

}  // namespace
}  // namespace zumbra
