// What the console's requests get back beyond the happy day: store isolation, refusals with
// their codes, route edits and undo, the roster and its daily rates.
#include "dispatch/api_fixture.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

std::string id_of(const json& record) {
  return record.at("id").get<std::string>();
}

// An open shift with two scheduled couriers and a few pending orders.
struct OpenDay {
  explicit OpenDay(DispatchService& service) : cashier(service.sign_in(0, "CASHIER")) {
    shift_id = id_of(cashier.expect(201, cashier.post("/shift/open")));
    for (const auto& courier : cashier.expect(200, cashier.get("/motoboy/store"))) {
      moto.push_back(id_of(courier));
    }
    cashier.expect(201,
                   cashier.post(base() + "/motoboy", {{"motoboyId", moto[0]}, {"dailyRate", 55}}));
    cashier.expect(201, cashier.post(base() + "/motoboy", {{"motoboyId", moto[1]}}));
  }
  std::string base() const { return "/shift/" + shift_id; }
  // A route of these orders for the courier, sent out; its path.
  std::string send(const std::vector<json>& orders, const std::string& motoboy) {
    json ids = json::array();
    for (const json& order : orders) ids.push_back(order.at("id"));
    const json route = cashier.expect(
        201,
        cashier.post("/route", {{"shiftId", shift_id}, {"orderIds", ids}, {"motoboyId", motoboy}}));
    const std::string path = "/route/" + id_of(route);
    cashier.expect(204, cashier.patch(path + "/dispatch"));
    return path;
  }
  json order(const std::string& street, json extra = json::object()) {
    extra["streetName"] = street;
    extra["streetNumber"] = "1";
    if (!extra.contains("deliveryFee")) extra["deliveryFee"] = 6;
    return cashier.expect(201, cashier.post("/order/manual", extra));
  }

  Api cashier;
  std::string shift_id;
  std::vector<std::string> moto;
};

TEST_P(DispatchApiTest, AnotherStoresRecordsAreNotFound) {
  OpenDay day(*service_);
  const json order = day.order("Rua Um");
  const json route =
      day.cashier.expect(201, day.cashier.post("/route", {{"shiftId", day.shift_id},
                                                          {"orderIds", {order["id"]}},
                                                          {"motoboyId", day.moto[0]}}));
  Api other = service_->sign_in(1, "OWNER");
  const std::string order_path = "/order/" + id_of(order);
  const std::string route_path = "/route/" + id_of(route);
  struct Probe {
    std::string method;
    std::string path;
    json body;
  };
  const std::vector<Probe> probes = {
      {"GET", order_path, nullptr},
      {"GET", "/order/shift/" + day.shift_id, nullptr},
      {"GET", "/route/shift/" + day.shift_id, nullptr},
      {"GET", day.base() + "/motoboys", nullptr},
      {"GET", day.base() + "/report", nullptr},
      {"PATCH", order_path + "/picked-up", nullptr},
      {"POST", order_path + "/cancel-manual", nullptr},
      {"PATCH", order_path + "/fee", {{"deliveryFee", 5}, {"feeWaived", false}}},
      {"PATCH", route_path + "/dispatch", nullptr},
      {"PATCH", route_path + "/cancel", nullptr},
      {"PATCH", day.base() + "/close", nullptr},
      {"POST", day.base() + "/motoboy", {{"motoboyId", day.moto[1]}}},
      {"GET", "/shift/motoboy/" + day.moto[0] + "/daily-rate-suggestion", nullptr},
  };
  for (const Probe& probe : probes) {
    const auto response = probe.method == "GET"    ? other.get(probe.path)
                          : probe.method == "POST" ? other.post(probe.path, probe.body)
                                                   : other.patch(probe.path, probe.body);
    EXPECT_EQ(response.status, 404) << probe.method << " " << probe.path << " " << response.body;
  }
  // Nothing changed for the store that owns them.
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get(order_path)).at("status"), "ASSIGNED");
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/shift/current")).at("id"), day.shift_id);
}

TEST_P(DispatchApiTest, ConsoleAndCourierEndpointsCheckTheRole) {
  OpenDay day(*service_);
  Api courier = service_->sign_in(0, "MOTOBOY");
  const std::vector<std::string> console_paths = {"/shift/current", "/order/shift/" + day.shift_id,
                                                  "/route/shift/" + day.shift_id, "/motoboy/store"};
  for (const std::string& path : console_paths) {
    EXPECT_EQ(courier.get(path).status, 403) << path;
  }
  EXPECT_EQ(day.cashier.get("/courier/routes").status, 403);
}

TEST_P(DispatchApiTest, BadInputIsRefusedWithAPortugueseSentence) {
  OpenDay day(*service_);
  struct Case {
    std::string path;
    json body;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"/order/manual", {{"streetName", "Rua"}}, "ADDRESS_REQUIRED"},
      {"/order/manual",
       {{"streetName", "Rua"},
        {"streetNumber", "1"},
        {"amountToCollect", 10000.01},
        {"paymentMethod", "CASH"}},
       "INVALID_AMOUNT"},
      {"/order/manual",
       {{"streetName", "Rua"},
        {"streetNumber", "1"},
        {"amountToCollect", "dez"},
        {"paymentMethod", "CASH"}},
       "INVALID_AMOUNT"},
      {"/order/manual",
       {{"streetName", "Rua"}, {"streetNumber", "1"}, {"locationToken", "forged.x"}},
       "INVALID_LOCATION"},
      {"/order/manual", {{"streetName", 12}, {"streetNumber", "1"}}, "INVALID_FIELD"},
      {"/order/group", {{"orderIds", "abc"}}, "INVALID_FIELD"},
      {"/route", {{"shiftId", day.shift_id}, {"orderIds", json::array()}}, "INVALID_FIELD"},
      {day.base() + "/motoboy", {{"motoboyId", day.moto[2]}, {"dailyRate", -5}}, "INVALID_AMOUNT"},
      {day.base() + "/motoboy/" + day.moto[0] + "/adjustments",
       {{"amount", 5}, {"note", std::string(81, 'x')}},
       "FIELD_TOO_LONG"},
      {day.base() + "/motoboy/" + day.moto[0] + "/adjustments", {{"amount", 5}}, "NOTE_REQUIRED"},
  };
  for (const Case& c : cases) {
    const json answer = day.cashier.expect(400, day.cashier.post(c.path, c.body));
    EXPECT_EQ(answer.at("code"), c.code) << c.path << " " << c.body;
    EXPECT_FALSE(answer.at("message").get<std::string>().empty());
  }
  EXPECT_EQ(day.cashier.expect(400, day.cashier.post("/order/manual", "{not json")).at("code"),
            "INVALID_JSON");
  // An 80-character note is fine.
  day.cashier.expect(201, day.cashier.post(day.base() + "/motoboy/" + day.moto[0] + "/adjustments",
                                           {{"amount", -2.5}, {"note", std::string(80, 'x')}}));
  // Nothing half-written: the refused orders left no trace.
  EXPECT_TRUE(day.cashier.expect(200, day.cashier.get("/order/shift/" + day.shift_id)).empty());
}

TEST_P(DispatchApiTest, RouteEditKeepsFinishedOrdersAndUndoReturnsThePending) {
  OpenDay day(*service_);
  const json a = day.order("Rua A");
  const json b = day.order("Rua B");
  const json c = day.order("Rua C");
  const json route =
      day.cashier.expect(201, day.cashier.post("/route", {{"shiftId", day.shift_id},
                                                          {"orderIds", {a["id"], b["id"]}},
                                                          {"motoboyId", day.moto[0]}}));
  const std::string path = "/route/" + id_of(route);
  day.cashier.expect(204, day.cashier.patch(path + "/dispatch"));
  day.cashier.expect(204,
                     day.cashier.patch("/order/" + id_of(a) + "/delivered", {{"delivered", true}}));

  // B out, C in: A stays because it is delivered.
  day.cashier.expect(204, day.cashier.put(path + "/orders", {{"orderIds", {c["id"]}}}));
  const json routes = day.cashier.expect(200, day.cashier.get("/route/shift/" + day.shift_id));
  std::map<std::string, std::string> status;
  for (const auto& stop : routes[0].at("routeOrders")) {
    status[id_of(stop.at("order"))] = stop.at("order").at("status");
  }
  EXPECT_EQ(status, (std::map<std::string, std::string>{{id_of(a), "DELIVERED"},
                                                        {id_of(c), "DISPATCHED"}}));
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(b))).at("status"), "PENDING");

  // A route with a delivery cannot be undone; a fresh one can, and its orders come back.
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(path + "/cancel")).at("code"),
            "ROUTE_HAS_DELIVERIES");
  const json second = day.cashier.expect(
      201, day.cashier.post(
               "/route",
               {{"shiftId", day.shift_id}, {"orderIds", {b["id"]}}, {"motoboyId", day.moto[1]}}));
  // Unticking every order is not an edit: undoing the route is.
  EXPECT_EQ(day.cashier
                .expect(409, day.cashier.put("/route/" + id_of(second) + "/orders",
                                             {{"orderIds", json::array()}}))
                .at("code"),
            "ROUTE_WITHOUT_ORDERS");
  day.cashier.expect(204, day.cashier.patch("/route/" + id_of(second) + "/cancel"));
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(b))).at("status"), "PENDING");
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch("/route/" + id_of(second) + "/dispatch"))
                .at("code"),
            "ROUTE_NOT_WAITING");
  const json free =
      day.cashier.expect(200, day.cashier.get("/route/shift/" + day.shift_id + "/motoboys"));
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0].at("id"), day.moto[1]);

  // A route without courier cannot leave.
  const json bare = day.cashier.expect(
      201, day.cashier.post("/route", {{"shiftId", day.shift_id}, {"orderIds", {b["id"]}}}));
  EXPECT_EQ(
      day.cashier.expect(409, day.cashier.patch("/route/" + id_of(bare) + "/dispatch")).at("code"),
      "ROUTE_NOT_WAITING");
  // A route that has not left keeps the shift open.
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(day.base() + "/close")).at("code"),
            "ROUTES_NOT_DISPATCHED");
  day.cashier.expect(204, day.cashier.patch("/route/" + id_of(bare) + "/cancel"));

  // Listing the delivered order again in an edit does not send it back out.
  day.cashier.expect(204, day.cashier.put(path + "/orders", {{"orderIds", {a["id"], c["id"]}}}));
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(a))).at("status"),
            "DELIVERED");
  // Cancelled before leaving, an order costs no trip: no courier is attached to it.
  const json d = day.order("Rua D");
  const json waiting = day.cashier.expect(
      201, day.cashier.post(
               "/route",
               {{"shiftId", day.shift_id}, {"orderIds", {d["id"]}}, {"motoboyId", day.moto[1]}}));
  day.cashier.expect(204, day.cashier.post("/order/" + id_of(d) + "/cancel-manual"));
  EXPECT_TRUE(day.cashier.expect(200, day.cashier.get("/order/" + id_of(d)))
                  .at("cancelledFromMotoboyId")
                  .is_null());
  day.cashier.expect(204, day.cashier.patch("/route/" + id_of(waiting) + "/cancel"));
  // The first route is still out: closing reports its undelivered order in transit.
  const json report = day.cashier.expect(200, day.cashier.patch(day.base() + "/close"));
  const json& first = report.at(0);
  EXPECT_EQ(first.at("inTransitCount"), 1);
  EXPECT_EQ(first.at("missingFeeCount"), 0);
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(day.base() + "/close")).at("code"),
            "SHIFT_CLOSED");

  // The route still out stays in the courier's app: he can still deliver, while anything that
  // needs the store waits for it.
  Api courier = service_->sign_in(0, "MOTOBOY", 0);
  const json mine = courier.expect(200, courier.get("/courier/routes"));
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].at("id"), route.at("id"));
  EXPECT_EQ(courier
                .expect(409, courier.post("/courier/orders/" + id_of(c) + "/problem",
                                          {{"reason", "CUSTOMER_NOT_FOUND"}}))
                .at("code"),
            "SHIFT_CLOSED");
  courier.expect(204, courier.post("/courier/orders/" + id_of(c) + "/delivered"));
  EXPECT_TRUE(courier.expect(200, courier.get("/courier/routes")).empty());
}

TEST_P(DispatchApiTest, AnOrderWithAnOpenProblemHoldsItsRouteOnlyWhileItIsOnIt) {
  OpenDay day(*service_);
  Api courier = service_->sign_in(0, "MOTOBOY", 0);
  const json a = day.order("Rua A");
  const json b = day.order("Rua B");
  const std::string path = day.send({a, b}, day.moto[0]);
  courier.expect(201, courier.post("/courier/orders/" + id_of(b) + "/problem",
                                   {{"reason", "CUSTOMER_NOT_FOUND"}}));
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(path + "/complete")).at("code"),
            "OPEN_DELIVERY_PROBLEM");

  // Taken off the route, the problem order comes back as a second try and no longer blocks the
  // route; the rest counts as delivered.
  day.cashier.expect(204, day.cashier.put(path + "/orders", {{"orderIds", {a["id"]}}}));
  day.cashier.expect(204, day.cashier.patch(path + "/complete"));
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(a))).at("status"),
            "DELIVERED");
  const json back = day.cashier.expect(200, day.cashier.get("/order/" + id_of(b)));
  EXPECT_EQ(back.at("status"), "PENDING");
  ASSERT_TRUE(back.at("returnedFrom").is_object());
  const std::string problem_id = back.at("returnedFrom").at("problemId");
  const json routes = day.cashier.expect(200, day.cashier.get("/route/shift/" + day.shift_id));
  EXPECT_EQ(routes.at(0).at("status"), "COMPLETED");
  // The problem is over: it no longer holds the shift open, and its trip stays in the
  // reconciliation, paid unless the store says otherwise.
  EXPECT_TRUE(
      day.cashier.expect(200, day.cashier.get("/order/delivery-problems")).at("problems").empty());
  const json problems =
      day.cashier.expect(200, day.cashier.get(day.base() + "/delivery-problems")).at("problems");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].at("id"), problem_id);
  EXPECT_EQ(problems[0].at("payFee"), true);
  EXPECT_EQ(
      courier.expect(409, courier.post("/courier/problems/" + problem_id + "/return")).at("code"),
      "PROBLEM_CLOSED");
}

// An order cancelled while on the street is paid as one trip: decided by the store before the
// shift closes, counted once when its trip had also failed, and kept when the route is undone.
TEST_P(DispatchApiTest, TripsCancelledOnTheStreetArePaidOnceAndOnlyWhenDecided) {
  OpenDay day(*service_);
  Api second_courier = service_->sign_in(0, "MOTOBOY", 1);
  const std::string pending = day.base() + "/pending-cancellations";

  // Cancelled on a route that is then undone: the trip was made and still needs a decision.
  const json a = day.order("Rua A");
  const json b = day.order("Rua B");
  const std::string undone = day.send({a, b}, day.moto[0]);
  day.cashier.expect(204, day.cashier.post("/order/" + id_of(a) + "/cancel-manual"));
  day.cashier.expect(204, day.cashier.patch(undone + "/cancel"));
  // Cancelled while its failed trip waited for the courier: paid once, as the failed trip.
  const json c = day.order("Rua C");
  day.send({c}, day.moto[1]);
  const json problem =
      second_courier.expect(201, second_courier.post("/courier/orders/" + id_of(c) + "/problem",
                                                     {{"reason", "CUSTOMER_NOT_FOUND"}}));
  const std::string problem_id = problem.at("id");
  day.cashier.expect(204, day.cashier.post("/order/" + id_of(c) + "/cancel-manual"));
  day.cashier.expect(204,
                     day.cashier.post("/order/delivery-problem/" + problem_id + "/allow-return"));
  second_courier.expect(204, second_courier.post("/courier/problems/" + problem_id + "/return"));

  const json cancellations = day.cashier.expect(200, day.cashier.get(pending));
  ASSERT_EQ(cancellations.size(), 1u);
  EXPECT_EQ(cancellations[0].at("orderId"), a.at("id"));
  EXPECT_TRUE(cancellations[0].at("payFee").is_null());
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(day.base() + "/close")).at("code"),
            "CANCELLATION_FEES_UNDECIDED");
  day.cashier.expect(
      204, day.cashier.patch(day.base() + "/cancellations",
                             {{"decisions", {{{"orderId", a["id"]}, {"payFee", true}}}}}));
  const json report = day.cashier.expect(200, day.cashier.patch(day.base() + "/close"));
  std::map<std::string, std::vector<std::string>> lines;
  std::map<std::string, double> totals;
  for (const auto& courier : report) {
    const std::string who = courier.at("motoboyId");
    totals[who] = courier.at("deliveryTotal").get<double>();
    for (const auto& line : courier.at("deliveries")) {
      lines[who].push_back(line.at("orderId").get<std::string>() +
                           (line.at("problemId").is_null() ? "" : " failed"));
    }
  }
  EXPECT_EQ(lines[day.moto[0]], (std::vector<std::string>{id_of(a)}));
  EXPECT_EQ(lines[day.moto[1]], (std::vector<std::string>{id_of(c) + " failed"}));
  EXPECT_EQ(totals[day.moto[0]], 6.0);
  EXPECT_EQ(totals[day.moto[1]], 6.0);
}

// What the reconciliation asks about a group, and what the report says of it, names the order
// that really needs a fee or really pays the trip.
TEST_P(DispatchApiTest, GroupFeesInTheReconciliationNameTheRightOrder) {
  OpenDay day(*service_);
  Api owner = service_->sign_in(0, "OWNER");
  Api first_courier = service_->sign_in(0, "MOTOBOY", 0);
  Api second_courier = service_->sign_in(0, "MOTOBOY", 1);
  const std::string door = service_->location_token(-23.0262, -45.5553);
  auto at_door = [&](const std::string& street, json extra = json::object()) {
    extra["locationToken"] = door;
    return day.order(street, extra);
  };
  auto group_and_send = [&](const json& a, const json& b, const std::string& motoboy) {
    day.cashier.expect(
        200, day.cashier.post("/order/group", {{"orderIds", {a["id"], b["id"]}}, {"force", true}}));
    return day.send({a, b}, motoboy);
  };
  auto open_problem_fee = [&] {
    return day.cashier.expect(200, day.cashier.get("/order/delivery-problems"))
        .at("problems")
        .at(0)
        .at("feeAmount");
  };

  // A failed trip with two orders, the second beyond every fee band: that one is asked for.
  const json with_fee = at_door("Rua A");
  const json without_fee = day.order(
      "Rua A",
      {{"deliveryFee", nullptr}, {"locationToken", service_->location_token(-23.1362, -45.5553)}});
  ASSERT_TRUE(without_fee.at("deliveryFee").is_null());
  group_and_send(with_fee, without_fee, day.moto[0]);
  first_courier.expect(201, first_courier.post("/courier/orders/" + id_of(with_fee) + "/problem",
                                               {{"reason", "CUSTOMER_NOT_FOUND"}}));
  const json missing = day.cashier.expect(200, day.cashier.get(day.base() + "/missing-fees"));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].at("orderId"), without_fee.at("id"));
  EXPECT_TRUE(open_problem_fee().is_null());
  day.cashier.expect(204, day.cashier.patch("/order/" + id_of(without_fee) + "/fee",
                                            {{"deliveryFee", 4}, {"feeWaived", false}}));
  EXPECT_TRUE(day.cashier.expect(200, day.cashier.get(day.base() + "/missing-fees")).empty());
  EXPECT_EQ(open_problem_fee(), 10.0);
  // One fee per group: the failed trip pays one fee, as the delivered trip would.
  owner.expect(200, owner.patch("/store/me", {{"singleFeeForGroupedOrders", true}}));
  EXPECT_EQ(open_problem_fee(), 6.0);

  // Two typed fees at one door, delivered together: the second line names the group, it was
  // not waived by the store.
  const json c = at_door("Rua C");
  const json d = at_door("Rua C");
  const std::string route_cd = group_and_send(c, d, day.moto[1]);
  day.cashier.expect(204, day.cashier.patch(route_cd + "/complete"));
  const json report = day.cashier.expect(200, day.cashier.get(day.base() + "/report"));
  // The group's lines in the report's order (two orders made in one millisecond may come
  // either way round): the second one is carried by the first.
  std::vector<const json*> group_lines;
  for (const auto& courier : report) {
    if (courier.at("motoboyId") != day.moto[1]) continue;
    for (const auto& line : courier.at("deliveries")) {
      if (line.at("orderId") == c.at("id") || line.at("orderId") == d.at("id")) {
        group_lines.push_back(&line);
      }
    }
  }
  ASSERT_EQ(group_lines.size(), 2u);
  const json* second = group_lines[1];
  EXPECT_EQ(second->at("waived"), true);
  EXPECT_EQ(second->at("feeSetByStore"), false);
  // Ungrouping later leaves that trip as it was made and paid.
  const std::string group_cd =
      day.cashier.expect(200, day.cashier.get("/order/" + id_of(d))).at("groupId");
  day.cashier.expect(204, day.cashier.del("/order/group/" + group_cd));
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(d))).at("groupId"), group_cd);

  // One of a group cancelled on the street: its fee is suggested unpaid only while the other
  // order's trip is being paid.
  const json e = at_door("Rua E");
  const json f = at_door("Rua E");
  group_and_send(e, f, day.moto[1]);
  day.cashier.expect(204, day.cashier.post("/order/" + id_of(f) + "/cancel-manual"));
  const std::string pending = day.base() + "/pending-cancellations";
  json cancellations = day.cashier.expect(200, day.cashier.get(pending));
  ASSERT_EQ(cancellations.size(), 1u);
  EXPECT_EQ(cancellations[0].at("feeInheritedBy"), (json{{"displayId", e.at("displayId")}}));
  const json problem =
      second_courier.expect(201, second_courier.post("/courier/orders/" + id_of(e) + "/problem",
                                                     {{"reason", "CUSTOMER_NOT_FOUND"}}));
  const std::string problem_id = problem.at("id");
  day.cashier.expect(204,
                     day.cashier.post("/order/delivery-problem/" + problem_id + "/allow-return"));
  second_courier.expect(204, second_courier.post("/courier/problems/" + problem_id + "/return"));
  cancellations = day.cashier.expect(200, day.cashier.get(pending));
  EXPECT_TRUE(cancellations[0].at("feeInheritedBy").is_null());
}

TEST_P(DispatchApiTest, SingleOrderCommandsFollowTheStatus) {
  OpenDay day(*service_);
  const json a = day.order("Rua A");
  const json b = day.order("Rua B");
  const std::string pa = "/order/" + id_of(a);
  const std::string pb = "/order/" + id_of(b);
  day.cashier.expect(204, day.cashier.patch(pa + "/picked-up"));
  const json picked = day.cashier.expect(200, day.cashier.get(pa));
  EXPECT_EQ(picked.at("status"), "DELIVERED");
  EXPECT_EQ(picked.at("fulfillment"), "PICKUP");
  EXPECT_EQ(day.cashier.expect(409, day.cashier.post(pa + "/cancel-manual")).at("code"),
            "ORDER_DELIVERED");
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(pb + "/dismiss-cancelled")).at("code"),
            "ORDER_NOT_CANCELLED");
  day.cashier.expect(204, day.cashier.post(pb + "/cancel-manual"));
  const json cancelled = day.cashier.expect(200, day.cashier.get(pb));
  EXPECT_EQ(cancelled.at("status"), "CANCELLED");
  EXPECT_TRUE(cancelled.at("cancelledFromMotoboyId").is_null());
  day.cashier.expect(204, day.cashier.patch(pb + "/dismiss-cancelled"));
  EXPECT_FALSE(day.cashier.expect(200, day.cashier.get(pb)).at("cancelDismissedAt").is_null());
  EXPECT_EQ(day.cashier.expect(409, day.cashier.post(pb + "/gestor-accepted")).at("code"),
            "NOT_IFOOD_ORDER");
  EXPECT_EQ(day.cashier.expect(409, day.cashier.patch(pb + "/delivered", {{"delivered", true}}))
                .at("code"),
            "ORDER_NOT_DISPATCHED");
}

TEST_P(DispatchApiTest, GroupsAreMadeAndUndoneWhilePending) {
  OpenDay day(*service_);
  const std::string here = service_->location_token(-23.0, -45.5);
  const json a = day.order("Rua A", {{"locationToken", here}});
  const json b = day.order("Rua A", {{"locationToken", service_->location_token(-23.0, -45.6)}});
  EXPECT_EQ(
      day.cashier.expect(409, day.cashier.post("/order/group", {{"orderIds", {a["id"], b["id"]}}}))
          .at("code"),
      "ORDERS_TOO_FAR");
  const json group = day.cashier.expect(
      200, day.cashier.post("/order/group", {{"orderIds", {a["id"], b["id"]}}, {"force", true}}));
  const std::string group_path = "/order/group/" + group.at("groupId").get<std::string>();
  EXPECT_EQ(day.cashier.expect(200, day.cashier.get("/order/" + id_of(b))).at("groupId"),
            group.at("groupId"));
  day.cashier.expect(201, day.cashier.post("/route", {{"shiftId", day.shift_id},
                                                      {"orderIds", {b["id"]}},
                                                      {"motoboyId", day.moto[0]}}));
  EXPECT_EQ(day.cashier.expect(409, day.cashier.del(group_path)).at("code"), "GROUP_IN_ROUTE");
  EXPECT_EQ(day.cashier.expect(404, day.cashier.del("/order/group/unknown")).at("code"),
            "GROUP_NOT_FOUND");
}

TEST_P(DispatchApiTest, RosterCandidatesAndDailyRates) {
  OpenDay day(*service_);
  const std::string base = day.base();
  // Suggestions: the last rate given, else the store's default (R$ 50,00 in the demo store).
  EXPECT_EQ(day.cashier.expect(
                200, day.cashier.get("/shift/motoboy/" + day.moto[0] + "/daily-rate-suggestion")),
            json({{"dailyRate", 55.0}, {"source", "last"}}));
  EXPECT_EQ(day.cashier.expect(
                200, day.cashier.get("/shift/motoboy/" + day.moto[2] + "/daily-rate-suggestion")),
            json({{"dailyRate", 50.0}, {"source", "store_default"}}));

  const json candidates =
      day.cashier.expect(200, day.cashier.get("/motoboy/schedule-candidates?q=motoboy+3&limit=10"));
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].at("id"), day.moto[2]);
  EXPECT_EQ(candidates[0].at("timesScheduled30d"), 0);
  EXPECT_FALSE(candidates[0].at("inOpenShift").get<bool>());
  const json all =
      day.cashier.expect(200, day.cashier.get("/motoboy/schedule-candidates?limit=10"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].at("id"), day.moto[2]);  // the ones scheduled most come first
  EXPECT_TRUE(all[0].at("inOpenShift").get<bool>());

  day.cashier.expect(200, day.cashier.patch(base + "/motoboy/" + day.moto[1] + "/daily-rate",
                                            {{"dailyRate", 40}}));
  // A changed rate is a value (0 when there is none), never back to "not informed".
  for (const json& body : {json::object(), json{{"dailyRate", nullptr}}}) {
    EXPECT_EQ(
        day.cashier
            .expect(400, day.cashier.patch(base + "/motoboy/" + day.moto[1] + "/daily-rate", body))
            .at("code"),
        "MISSING_FIELD")
        << body;
  }
  const json rates = day.cashier.expect(
      200, day.cashier.patch(base + "/daily-rates",
                             {{"rates", {{{"motoboyId", day.moto[0]}, {"dailyRate", 0}}}}}));
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].at("dailyRate"), 0.0);
  EXPECT_EQ(rates[1].at("dailyRate"), 40.0);
  EXPECT_EQ(rates[1].at("storeDefaultDailyRate"), 50.0);

  // Adjustments count on the roster and keep the courier on it: leaving would drop them.
  const json adjustment =
      day.cashier.expect(201, day.cashier.post(base + "/motoboy/" + day.moto[1] + "/adjustments",
                                               {{"amount", 3}, {"note", "gelo"}}));
  // The list names who entered it: the signed-in cashier.
  const std::string cashier_name =
      service_->sign_in_reply(0, "CASHIER").at("user").at("name").get<std::string>();
  EXPECT_EQ(adjustment.at("createdByName"), cashier_name);
  const json listed = day.cashier.expect(200, day.cashier.get(base + "/adjustments"));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].at("createdByName"), cashier_name);
  json roster = day.cashier.expect(200, day.cashier.get(base + "/motoboys"));
  EXPECT_EQ(roster[1].at("adjustmentsCount"), 1);
  EXPECT_FALSE(roster[1].at("removable").get<bool>());
  EXPECT_FALSE(roster[1].at("removalBlockedReason").get<std::string>().empty());
  EXPECT_EQ(day.cashier.expect(409, day.cashier.del(base + "/motoboy/" + day.moto[1])).at("code"),
            "MOTOBOY_HAS_ADJUSTMENTS");
  day.cashier.expect(204, day.cashier.del(base + "/adjustments/" + id_of(adjustment)));
  day.cashier.expect(204, day.cashier.del(base + "/motoboy/" + day.moto[1]));
  roster = day.cashier.expect(200, day.cashier.get(base + "/motoboys"));
  ASSERT_EQ(roster.size(), 1u);
  EXPECT_EQ(day.cashier.expect(404, day.cashier.del(base + "/motoboy/" + day.moto[1])).at("code"),
            "MOTOBOY_NOT_SCHEDULED");
}

}  // namespace
}  // namespace zumbra::dispatch_testing
