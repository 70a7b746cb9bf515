// A whole working day through the API alone, its final report checked against figures worked
// out by hand from the store's fee bands (up to 3 km R$ 6,00; up to 5 km R$ 8,00; up to 8 km
// R$ 12,00) and the demo store's location.
#include <set>

#include "dispatch/api_fixture.h"
#include "support/photo_fixtures.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

constexpr double kStoreLat = -23.0262;
constexpr double kStoreLon = -45.5553;
// About 111 m per thousandth of a degree of latitude.
constexpr double kOneKmNorth = 0.009;

// Scans list in order and returns a pointer to the first element whose key equals value, or
// nullptr when none match. at() throws if an element lacks key. The pointer lives inside list, so
// it goes stale once that json is reassigned, as routes is further down.
const json* find_by(const json& list, const std::string& key, const std::string& value) {
  for (const auto& item : list) {
    if (item.at(key) == value) return &item;
  }
  return nullptr;
}

// Each step relies on state left by the steps before it, from the opened shift through roster,
// orders, routes, deliveries and money to the closed report, so the statements cannot be reordered
// or split into separate tests.
TEST_P(DispatchApiTest, AWholeDayFromOpeningToTheReport) {
  DispatchService& service = *service_;
  Api cashier = service.sign_in(0, "CASHIER");

  // Before any shift exists, asking for the current one answers 404 with NO_OPEN_SHIFT; the same
  // answer is expected again after the shift is closed.
  EXPECT_EQ(cashier.expect(404, cashier.get("/shift/current")).at("code"), "NO_OPEN_SHIFT");
  const json shift = cashier.expect(201, cashier.post("/shift/open"));
  const std::string shift_id = shift.at("id");
  EXPECT_EQ(shift.at("status"), "OPEN");
  EXPECT_TRUE(shift.at("closedAt").is_null());
  // Opening a second shift while one is open is refused with 409, and only the start of the
  // Portuguese message is checked.
  const json again = cashier.expect(409, cashier.post("/shift/open"));
  EXPECT_TRUE(again.at("message").get<std::string>().starts_with("Já existe um turno aberto"));
  EXPECT_EQ(cashier.expect(200, cashier.get("/shift/current")).at("id"), shift_id);

  // The roster: two couriers with a daily rate, the third without.
  const json couriers = cashier.expect(200, cashier.get("/motoboy/store"));
  // The store roster has exactly three couriers, and moto keeps their list order; the routes check
  // for courier1 below relies on moto[0] being the courier signed in with index 0.
  ASSERT_EQ(couriers.size(), 3u);
  std::vector<std::string> moto;
  for (const auto& courier : couriers) moto.push_back(courier.at("id"));
  const std::string base = "/shift/" + shift_id;
  // The daily rate is accepted both as a JSON number (50) and as a decimal string ("60.00"); both
  // reach the hand-worked totals, 67,00 and 73,50.
  cashier.expect(201, cashier.post(base + "/motoboy", {{"motoboyId", moto[0]}, {"dailyRate", 50}}));
  cashier.expect(201,
                 cashier.post(base + "/motoboy", {{"motoboyId", moto[1]}, {"dailyRate", "60.00"}}));
  // No dailyRate here, so this courier's report line has a null dailyRate and a partial total.
  cashier.expect(201, cashier.post(base + "/motoboy", {{"motoboyId", moto[2]}}));
  // Scheduling a courier who is already on the roster answers 409 instead of adding a duplicate.
  EXPECT_EQ(
      cashier.expect(409, cashier.post(base + "/motoboy", {{"motoboyId", moto[2]}})).at("code"),
      "MOTOBOY_ALREADY_SCHEDULED");
  // All three couriers are scheduled and none has a route yet, so all three are listed as free;
  // once routes exist the same list is empty.
  EXPECT_EQ(cashier.expect(200, cashier.get("/route/shift/" + shift_id + "/motoboys")).size(), 3u);

  // Orders taken by phone.
  const auto order = [&](json body) {
    // Every phone order gets the same street number; each call expects 201 and returns the order
    // as the server created it.
    body["streetNumber"] = "100";
    return cashier.expect(201, cashier.post("/order/manual", body));
  };
  // 0.009 degrees north is about 1 km, inside the 3 km band, which gives A the 6,00 fee checked
  // below.
  const std::string near = service.location_token(kStoreLat + kOneKmNorth, kStoreLon);
  // Ten metres from the first: the same door.
  const std::string next_door =
      service.location_token(kStoreLat + kOneKmNorth + 0.00009, kStoreLon);
  // 4 × 0.009 degrees is about 4 km: past 3 km but within 5 km, so C falls in the 8,00 band.
  const std::string four_km = service.location_token(kStoreLat + 4 * kOneKmNorth, kStoreLon);
  // A is paid in cash, 42 due with change for 50; both amounts come back as numbers.
  const json a = order({{"streetName", "Rua A"},
                        {"locationToken", near},
                        {"amountToCollect", 42},
                        {"paymentMethod", "CASH"},
                        {"changeFor", 50}});
  const json b = order({{"streetName", "Rua A"},
                        {"locationToken", next_door},
                        {"amountToCollect", 30},
                        {"paymentMethod", "PIX"}});
  const json c = order({{"streetName", "Rua C"},
                        {"locationToken", four_km},
                        {"amountToCollect", 55},
                        {"paymentMethod", "CREDIT"}});
  // D has no location token, so its fee is typed by hand; deliveryFeeFromPreview false marks it
  // manual, which sets feeSetManuallyAt. The missing location later blocks grouping D.
  const json d =
      order({{"streetName", "Rua D"}, {"deliveryFee", 7.5}, {"deliveryFeeFromPreview", false}});
  // E has neither location nor fee, so its deliveryFee is null; it is the one missing fee that
  // blocks closing later.
  const json e = order({{"streetName", "Rua E"}});
  // F's fee came from the preview, so it does not count as manual and feeSetManuallyAt stays null.
  const json f =
      order({{"streetName", "Rua F"}, {"deliveryFee", 6}, {"deliveryFeeFromPreview", true}});
  EXPECT_EQ(a.at("deliveryFee"), 6.0);
  EXPECT_TRUE(a.at("feeSetManuallyAt").is_null());
  EXPECT_EQ(c.at("deliveryFee"), 8.0);
  EXPECT_EQ(d.at("deliveryFee"), 7.5);
  EXPECT_FALSE(d.at("feeSetManuallyAt").is_null());
  EXPECT_TRUE(e.at("deliveryFee").is_null());
  EXPECT_TRUE(f.at("feeSetManuallyAt").is_null());
  EXPECT_EQ(a.at("amountToCollect"), 42.0);
  EXPECT_EQ(a.at("changeFor"), 50.0);
  EXPECT_EQ(a.at("status"), "PENDING");
  EXPECT_EQ(a.at("source"), "MANUAL");

  // Grouping: the same door groups, four kilometres away needs the operator's word.
  EXPECT_EQ(cashier.expect(409, cashier.post("/order/group", {{"orderIds", {a["id"], c["id"]}}}))
                .at("code"),
            "ORDERS_TOO_FAR");
  // A and B are ten metres apart, so they group; the returned groupId is checked later on both
  // stops of route 1.
  const json group =
      cashier.expect(200, cashier.post("/order/group", {{"orderIds", {a["id"], b["id"]}}}));
  // D has no location, so it cannot be grouped with anything and the request answers 409.
  EXPECT_EQ(cashier.expect(409, cashier.post("/order/group", {{"orderIds", {a["id"], d["id"]}}}))
                .at("code"),
            "ORDER_WITHOUT_LOCATION");

  // Routes: choosing one order of a group takes the whole group.
  const json r1 = cashier.expect(
      201, cashier.post("/route",
                        {{"shiftId", shift_id}, {"orderIds", {a["id"]}}, {"motoboyId", moto[0]}}));
  // moto[0] already carries route 1, so a second route for the same courier is refused.
  EXPECT_EQ(cashier
                .expect(409, cashier.post("/route", {{"shiftId", shift_id},
                                                     {"orderIds", {c["id"]}},
                                                     {"motoboyId", moto[0]}}))
                .at("code"),
            "MOTOBOY_BUSY");
  // B went onto route 1 together with A because they are grouped, so it is no longer pending.
  EXPECT_EQ(cashier
                .expect(409, cashier.post("/route", {{"shiftId", shift_id},
                                                     {"orderIds", {b["id"]}},
                                                     {"motoboyId", moto[1]}}))
                .at("code"),
            "ORDER_NOT_PENDING");
  // The order of orderIds sets the stop positions: D becomes stop 1 and C stop 2, as checked
  // further down.
  const json r2 = cashier.expect(201, cashier.post("/route", {{"shiftId", shift_id},
                                                              {"orderIds", {d["id"], c["id"]}},
                                                              {"motoboyId", moto[1]}}));
  // E and F go to the courier without a daily rate.
  const json r3 = cashier.expect(201, cashier.post("/route", {{"shiftId", shift_id},
                                                              {"orderIds", {e["id"], f["id"]}},
                                                              {"motoboyId", moto[2]}}));
  // Every scheduled courier now holds a route, so no courier is free.
  EXPECT_TRUE(cashier.expect(200, cashier.get("/route/shift/" + shift_id + "/motoboys")).empty());

  json routes = cashier.expect(200, cashier.get("/route/shift/" + shift_id));
  ASSERT_EQ(routes.size(), 3u);
  // route1 and route2 point into routes and are only used before routes is reassigned.
  const json* route1 = find_by(routes, "id", r1.at("id"));
  ASSERT_NE(route1, nullptr);
  EXPECT_EQ(route1->at("status"), "ASSIGNED");
  EXPECT_EQ(route1->at("motoboy").at("id"), moto[0]);
  ASSERT_EQ(route1->at("routeOrders").size(), 2u);
  for (const auto& stop : route1->at("routeOrders")) {
    // Both orders of the group share stop position 1.
    EXPECT_EQ(stop.at("position"), 1);  // a group is one stop
    EXPECT_EQ(stop.at("order").at("groupId"), group.at("groupId"));
    EXPECT_EQ(stop.at("order").at("status"), "ASSIGNED");
  }
  const json* route2 = find_by(routes, "id", r2.at("id"));
  EXPECT_EQ(route2->at("routeOrders")[0].at("order").at("id"), d.at("id"));
  EXPECT_EQ(route2->at("routeOrders")[1].at("position"), 2);

  // Couriers 1 and 2 leave from their app; route 3 is sent out by the console.
  Api courier1 = service.sign_in(0, "MOTOBOY", 0);
  // The second argument picks the role; the last one picks the courier by index, matching the
  // order of moto.
  Api courier2 = service.sign_in(0, "MOTOBOY", 1);
  Api courier3 = service.sign_in(0, "MOTOBOY", 2);
  // The courier app lists only the signed-in courier's own routes.
  const json mine = courier1.expect(200, courier1.get("/courier/routes"));
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].at("id"), r1.at("id"));
  // Another courier's route answers 404 ROUTE_NOT_FOUND, the same as a route that does not exist.
  EXPECT_EQ(courier1
                .expect(404, courier1.post("/courier/routes/" + r2["id"].get<std::string>() +
                                           "/dispatch"))
                .at("code"),
            "ROUTE_NOT_FOUND");
  courier1.expect(204,
                  courier1.post("/courier/routes/" + r1["id"].get<std::string>() + "/dispatch"));
  courier2.expect(204,
                  courier2.post("/courier/routes/" + r2["id"].get<std::string>() + "/dispatch"));
  // The console dispatches with PATCH under /route; the app uses POST under /courier. Both answer
  // 204.
  cashier.expect(204, cashier.patch("/route/" + r3["id"].get<std::string>() + "/dispatch"));
  const json roster = cashier.expect(200, cashier.get(base + "/motoboys"));
  ASSERT_EQ(roster.size(), 3u);
  // While out on the street every courier is busy and cannot be removed, and each row gives a
  // non-empty reason.
  for (const auto& row : roster) {
    EXPECT_TRUE(row.at("busy").get<bool>());
    EXPECT_FALSE(row.at("removable").get<bool>());
    EXPECT_FALSE(row.at("removalBlockedReason").get<std::string>().empty());
  }
  // Removing a courier with an active route is refused with MOTOBOY_HAS_ROUTE; after the routes
  // end, the refusal becomes MOTOBOY_HAS_DELIVERIES.
  EXPECT_EQ(cashier.expect(409, cashier.del(base + "/motoboy/" + moto[0])).at("code"),
            "MOTOBOY_HAS_ROUTE");

  // Route 1: both orders of the group delivered from the app, the first with a photo; the
  // route concludes itself.
  const std::string jpeg = testing::photo_fixture("photo.jpg");
  // A body that does not parse as an image is refused, even though the declared content type is
  // image/jpeg.
  EXPECT_EQ(courier1
                .expect(400, courier1.put_raw("/courier/orders/" + a["id"].get<std::string>() +
                                                  "/delivery-photo",
                                              "not an image", "image/jpeg"))
                .at("code"),
            "PHOTO_NOT_IMAGE");
  // The real fixture is accepted and is later served back byte for byte.
  EXPECT_EQ(courier1
                .put_raw("/courier/orders/" + a["id"].get<std::string>() + "/delivery-photo", jpeg,
                         "image/jpeg")
                .status,
            204);
  courier1.expect(204,
                  courier1.post("/courier/orders/" + a["id"].get<std::string>() + "/delivered"));
  // B is the last open order of route 1, so delivering it completes the route without any complete
  // call; the check that all routes are COMPLETED relies on this.
  courier1.expect(204,
                  courier1.post("/courier/orders/" + b["id"].get<std::string>() + "/delivered"));
  const auto photo = cashier.get("/order/" + a["id"].get<std::string>() + "/delivery-photo");
  EXPECT_EQ(photo.status, 200);
  EXPECT_EQ(photo.body, jpeg);
  EXPECT_EQ(photo.header("content-type"), "image/jpeg");
  // No photo was uploaded for B, so asking for it gives PHOTO_GONE.
  EXPECT_EQ(
      cashier.expect(404, cashier.get("/order/" + b["id"].get<std::string>() + "/delivery-photo"))
          .at("code"),
      "PHOTO_GONE");

  // Route 2: D delivered; nobody home at C, which comes back for a second try.
  courier2.expect(204,
                  courier2.post("/courier/orders/" + d["id"].get<std::string>() + "/delivered"));
  // The note is sent with spaces around it and comes back trimmed in the problem list.
  const json problem = courier2.expect(
      201, courier2.post("/courier/orders/" + c["id"].get<std::string>() + "/problem",
                         {{"reason", "CUSTOMER_NOT_FOUND"}, {"note", "  portão fechado "}}));
  const std::string problem_id = problem.at("id");
  const json open_view = cashier.expect(200, cashier.get("/order/delivery-problems"));
  ASSERT_EQ(open_view.at("problems").size(), 1u);
  EXPECT_EQ(open_view.at("problems")[0].at("note"), "portão fechado");
  // The problem carries C's fee, 8,00, which the report later pays as the failed trip.
  EXPECT_EQ(open_view.at("problems")[0].at("feeAmount"), 8.0);
  EXPECT_EQ(open_view.at("problems")[0].at("orders")[0].at("id"), c.at("id"));
  // A route with an open delivery problem cannot be completed, and the shift cannot be closed
  // while such problems exist.
  EXPECT_EQ(
      cashier.expect(409, cashier.patch("/route/" + r2["id"].get<std::string>() + "/complete"))
          .at("code"),
      "OPEN_DELIVERY_PROBLEM");
  // The courier can only return the order after the cashier has allowed it with allow-return.
  EXPECT_EQ(
      courier2.expect(409, courier2.post("/courier/problems/" + problem_id + "/return")).at("code"),
      "RETURN_NOT_ALLOWED_YET");
  EXPECT_EQ(cashier.expect(409, cashier.patch(base + "/close")).at("code"),
            "OPEN_DELIVERY_PROBLEMS");
  cashier.expect(204, cashier.post("/order/delivery-problem/" + problem_id + "/allow-return"));
  // Once the order is returned, the problem leaves the open list, and C is PENDING again with
  // returnedFrom pointing at the problem.
  courier2.expect(204, courier2.post("/courier/problems/" + problem_id + "/return"));
  EXPECT_TRUE(cashier.expect(200, cashier.get("/order/delivery-problems")).at("problems").empty());
  const json back = cashier.expect(200, cashier.get("/order/" + c["id"].get<std::string>()));
  EXPECT_EQ(back.at("status"), "PENDING");
  EXPECT_EQ(back.at("returnedFrom").at("problemId"), problem_id);
  EXPECT_EQ(back.at("returnedFrom").at("reason"), "CUSTOMER_NOT_FOUND");
  // hasPhoto is false because the problem report was sent without a photo.
  EXPECT_EQ(back.at("returnedFrom").at("hasPhoto"), false);
  // Second try, with the same courier, concluded from the console.
  const json r4 = cashier.expect(
      201, cashier.post("/route",
                        {{"shiftId", shift_id}, {"orderIds", {c["id"]}}, {"motoboyId", moto[1]}}));
  // Route 4 is dispatched and completed from the console; it is the fourth route counted below.
  cashier.expect(204, cashier.patch("/route/" + r4["id"].get<std::string>() + "/dispatch"));
  cashier.expect(204, cashier.patch("/route/" + r4["id"].get<std::string>() + "/complete"));

  // Route 3: F is cancelled on the street (the store will not pay that trip), E is delivered.
  cashier.expect(204, cashier.post("/order/" + f["id"].get<std::string>() + "/cancel-manual"));
  // After the cancellation F is no longer out, so marking it delivered is refused with
  // ORDER_NOT_OUT.
  EXPECT_EQ(courier3
                .expect(409, courier3.post("/courier/orders/" + f["id"].get<std::string>() +
                                           "/delivered"))
                .at("code"),
            "ORDER_NOT_OUT");
  // E is route 3's last open order now that F is cancelled, so delivering it completes the route.
  courier3.expect(204,
                  courier3.post("/courier/orders/" + e["id"].get<std::string>() + "/delivered"));

  // routes is reassigned here; the older route1 and route2 pointers are not used after this point.
  routes = cashier.expect(200, cashier.get("/route/shift/" + shift_id));
  // The status of each route is checked before the count, and a failure prints the route id.
  for (const auto& route : routes) EXPECT_EQ(route.at("status"), "COMPLETED") << route.at("id");
  ASSERT_EQ(routes.size(), 4u);
  const json orders =
      cashier.expect(200, cashier.get("/order/shift/" + shift_id + "?includeHeld=true"));
  // All six orders A to F are listed, the cancelled F included.
  ASSERT_EQ(orders.size(), 6u);
  const json* cancelled = find_by(orders, "id", f.at("id"));
  EXPECT_EQ(cancelled->at("status"), "CANCELLED");
  // The cancellation records the courier who was carrying F.
  EXPECT_EQ(cancelled->at("cancelledFromMotoboyId"), moto[2]);
  EXPECT_FALSE(find_by(orders, "id", e.at("id"))->at("deliveredAt").is_null());

  // Couriers who worked stay on the roster for the report.
  const json after = cashier.expect(200, cashier.get(base + "/motoboys"));
  // After the routes end, the first row is no longer busy but is still not removable.
  EXPECT_FALSE(after[0].at("busy").get<bool>());
  EXPECT_FALSE(after[0].at("removable").get<bool>());
  // A courier who delivered during the shift must stay on the roster for the report.
  EXPECT_EQ(cashier.expect(409, cashier.del(base + "/motoboy/" + moto[0])).at("code"),
            "MOTOBOY_HAS_DELIVERIES");

  // Money: collections received, the pending cancellation decided, the missing fee informed.
  cashier.expect(204, cashier.patch("/order/" + a["id"].get<std::string>() + "/collected",
                                    {{"collected", true}}));
  // F's cancellation waits for a pay decision; payFee is null until it is decided.
  const json pending = cashier.expect(200, cashier.get(base + "/pending-cancellations"));
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_TRUE(pending[0].at("payFee").is_null());
  // Deciding payFee false makes F's line in the report show fee 0.
  cashier.expect(204, cashier.patch(base + "/cancellations",
                                    {{"decisions", {{{"orderId", f["id"]}, {"payFee", false}}}}}));
  // E is now the only order without a fee.
  const json missing = cashier.expect(200, cashier.get(base + "/missing-fees"));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].at("orderId"), e.at("id"));

  // Closing is refused while any fee is missing.
  const json refused = cashier.expect(409, cashier.patch(base + "/close"));
  EXPECT_EQ(refused.at("code"), "MISSING_FEES");
  // With feeWaived false, 9,00 is charged, and the report marks the fee as set by the store.
  cashier.expect(204, cashier.patch("/order/" + e["id"].get<std::string>() + "/fee",
                                    {{"deliveryFee", 9}, {"feeWaived", false}}));
  EXPECT_TRUE(cashier.expect(200, cashier.get(base + "/missing-fees")).empty());

  // A tip of +5 for the first courier and a −10 deduction for the second go into each
  // adjustmentsTotal and total.
  cashier.expect(201, cashier.post(base + "/motoboy/" + moto[0] + "/adjustments",
                                   {{"amount", 5}, {"note", "gorjeta"}}));
  cashier.expect(201, cashier.post(base + "/motoboy/" + moto[1] + "/adjustments",
                                   {{"amount", -10}, {"note", "vale"}}));

  // By hand:
  //   courier 1: A 6,00 + B 6,00 (one fee each: the store charges per order) + diária 50,00
  //              + gorjeta 5,00 = 67,00
  //   courier 2: D 7,50 (typed) + C 8,00 (4 km band) + the failed trip to C 8,00 (paid, nobody
  //              said otherwise) + diária 60,00 − vale 10,00 = 73,50
  //   courier 3: E 9,00 (informed at the end) + F cancelled, not paid; no diária = 9,00, partial
  //   shift: 149,50 over 6 counted deliveries.
  const json report = cashier.expect(200, cashier.patch(base + "/close"));
  // Closing returns the report, one entry per courier on the roster.
  ASSERT_EQ(report.size(), 3u);
  const json* one = find_by(report, "motoboyId", moto[0]);
  const json* two = find_by(report, "motoboyId", moto[1]);
  const json* three = find_by(report, "motoboyId", moto[2]);
  // 6,00 for A plus 6,00 for B: each grouped order gets its own fee.
  EXPECT_EQ(one->at("deliveryTotal"), 12.0);
  EXPECT_TRUE(
      find_by(one->at("deliveries"), "orderId", a.at("id"))->at("hasDeliveryPhoto").get<bool>());
  EXPECT_EQ(one->at("adjustmentsTotal"), 5.0);
  EXPECT_EQ(one->at("total"), 67.0);
  EXPECT_FALSE(one->at("totalIsPartial").get<bool>());
  // 7,50 + 8,00 + 8,00 = 23,50; the failed trip is a delivery line of its own, which makes three
  // lines.
  EXPECT_EQ(two->at("deliveryTotal"), 23.5);
  EXPECT_EQ(two->at("total"), 73.5);
  EXPECT_EQ(two->at("deliveries").size(), 3u);
  EXPECT_EQ(three->at("deliveryTotal"), 9.0);
  EXPECT_EQ(three->at("total"), 9.0);
  // With no daily rate the field is null and the total is flagged partial.
  EXPECT_TRUE(three->at("dailyRate").is_null());
  EXPECT_TRUE(three->at("totalIsPartial").get<bool>());
  const json* f_line = find_by(three->at("deliveries"), "orderId", f.at("id"));
  ASSERT_NE(f_line, nullptr);
  EXPECT_TRUE(f_line->at("cancelled").get<bool>());
  // The payFee false decision gives F a zero fee while keeping it in the list as cancelled.
  EXPECT_EQ(f_line->at("fee"), 0.0);
  EXPECT_TRUE(
      find_by(three->at("deliveries"), "orderId", e.at("id"))->at("feeSetByStore").get<bool>());

  // After closing there is no current shift.
  EXPECT_EQ(cashier.expect(404, cashier.get("/shift/current")).at("code"), "NO_OPEN_SHIFT");
  // The stored report is exactly the response that closing returned.
  EXPECT_EQ(cashier.expect(200, cashier.get(base + "/report")), report);
  // The date range is wide so the shift is found whatever day the test runs.
  const json closed =
      cashier.expect(200, cashier.get("/shift/closed?from=2000-01-01&to=2100-12-31"));
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].at("id"), shift_id);
  EXPECT_EQ(closed[0].at("motoboyCount"), 3);
  // Six counted deliveries: A, B, D, the failed trip, C's second try and E; the cancelled F is not
  // counted.
  EXPECT_EQ(closed[0].at("deliveryCount"), 6);
  // 67,00 + 73,50 + 9,00 = 149,50.
  EXPECT_EQ(closed[0].at("total"), 149.5);
  // Closing the shift a second time is refused with SHIFT_CLOSED.
  EXPECT_EQ(cashier.expect(409, cashier.patch(base + "/close")).at("code"), "SHIFT_CLOSED");
}

}  // namespace
}  // namespace zumbra::dispatch_testing
