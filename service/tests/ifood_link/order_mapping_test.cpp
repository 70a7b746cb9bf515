// iFood's order details read into the order the service takes in and into the details panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ifood_link/ifood_orders.h"
#include "marketplace/ifood_link/order_details_mapping.h"
#include "marketplace/ifood_link/order_from_ifood.h"
#include "marketplace/iso_instant.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using nlohmann::json;
using testing::ifood_order;

// The fixed clock handed to order_from_ifood, which is also what created_at falls back to when
// createdAt cannot be read.
constexpr std::int64_t kNow = 1'800'000'000'000;

// Reads an expected instant into epoch milliseconds with the same parser the mapping is compared
// against.
std::int64_t at(const char* text) {
  return parse_iso_instant(text).value();
}

TEST(OrderFromIfood, ChoosesWhoDeliversFromTypeAndCourier) {
  struct Case {
    json order_type;
    json delivered_by;
    const char* fulfillment;
  };
  // When the type is DELIVERY, the courier decides: MERCHANT or null give OWN_DELIVERY and IFOOD
  // gives IFOOD_DELIVERY. TAKEOUT, DINE_IN and INDOOR are always PICKUP, even with an iFood
  // courier. With no type at all, an IFOOD courier still gives IFOOD_DELIVERY.
  const std::vector<Case> cases = {
      {"DELIVERY", "MERCHANT", "OWN_DELIVERY"},
      {"DELIVERY", "IFOOD", "IFOOD_DELIVERY"},
      {"DELIVERY", nullptr, "OWN_DELIVERY"},
      {"TAKEOUT", nullptr, "PICKUP"},
      {"TAKEOUT", "IFOOD", "PICKUP"},
      {"DINE_IN", nullptr, "PICKUP"},
      {"INDOOR", nullptr, "PICKUP"},
      {nullptr, "IFOOD", "IFOOD_DELIVERY"},
  };
  for (const auto& c : cases) {
    json order = ifood_order("o-1", "m-1");
    order["orderType"] = c.order_type;
    order["delivery"]["deliveredBy"] = c.delivered_by;
    // Both fields of the case are printed on failure to show which row broke.
    EXPECT_EQ(order_from_ifood(order, kNow).fulfillment, c.fulfillment)
        << c.order_type << " / " << c.delivered_by;
  }
}

TEST(OrderFromIfood, ReadsAddressCustomerAndTimes) {
  const MarketplaceOrder order = order_from_ifood(ifood_order("o-1", "m-1"), kNow);
  EXPECT_EQ(order.external_id, "o-1");
  EXPECT_EQ(order.display_id, "4821");
  EXPECT_EQ(order.merchant_id, "m-1");
  EXPECT_EQ(order.merchant_name, "Pizzaria Central - Centro");
  EXPECT_EQ(order.street_name, "Rua das Flores");
  EXPECT_EQ(order.street_number, "123");
  EXPECT_EQ(order.neighborhood, "Centro");
  EXPECT_EQ(order.complement, "Apto 12");
  EXPECT_EQ(order.reference, "Ao lado da padaria");
  EXPECT_EQ(order.postal_code, "01310100");
  // Stops here if either coordinate is missing, before the dereferences below.
  ASSERT_TRUE(order.latitude && order.longitude);
  EXPECT_DOUBLE_EQ(*order.latitude, -23.5505);
  EXPECT_DOUBLE_EQ(*order.longitude, -46.6333);
  EXPECT_EQ(order.customer_name, "Ana Souza");
  // The phone number and its localizer are joined with the word localizador.
  EXPECT_EQ(order.customer_phone, "0800 705 3040 localizador 75159000");
  // The fixture's times carry .000 milliseconds and must equal the same instants written without
  // them.
  EXPECT_EQ(order.created_at, at("2026-12-15T12:00:00Z"));
  EXPECT_EQ(order.delivery_due_at, at("2026-12-15T12:45:00Z"));
  // The fixture's timing is IMMEDIATE with no schedule, and no confirmation is read from the
  // details.
  EXPECT_FALSE(order.scheduled_delivery_at);
  EXPECT_FALSE(order.confirmed_at);
  EXPECT_FALSE(order.is_test);
}

TEST(OrderFromIfood, LeavesOutWhatCannotBeTrusted) {
  json order = ifood_order("o-1", "m-1");
  // Latitude 123 is outside −90..90, so both coordinates are dropped, not just the latitude.
  order["delivery"]["deliveryAddress"]["coordinates"] = {{"latitude", 123.0}, {"longitude", 10}};
  // A complement of only spaces is treated as no complement.
  order["delivery"]["deliveryAddress"]["complement"] = "   ";
  // A phone without a localizer becomes the number alone.
  order["customer"]["phone"] = {{"number", "11 98888-7777"}};
  order["createdAt"] = "ontem";
  // isTest given as text is not a boolean, so the order does not count as a test.
  order["isTest"] = "true";
  const MarketplaceOrder read = order_from_ifood(order, kNow);
  EXPECT_FALSE(read.latitude);
  EXPECT_FALSE(read.longitude);
  EXPECT_FALSE(read.complement);
  EXPECT_EQ(read.customer_phone, "11 98888-7777");
  EXPECT_EQ(read.created_at, kNow);
  EXPECT_FALSE(read.is_test);
}

// The fixture's deliveryAddress is still present here, yet a TAKEOUT order maps no address. Its
// due time comes from takeout.takeoutDateTime instead of delivery.deliveryDateTime.
TEST(OrderFromIfood, PickupsHaveNoAddressAndTakeTheirPickupTime) {
  json order = ifood_order("o-1", "m-1");
  order["orderType"] = "TAKEOUT";
  order["takeout"] = {{"mode", "DEFAULT"}, {"takeoutDateTime", "2026-12-15T12:30:00Z"}};
  const MarketplaceOrder read = order_from_ifood(order, kNow);
  EXPECT_EQ(read.street_name, "");
  EXPECT_FALSE(read.latitude);
  EXPECT_EQ(read.delivery_due_at, at("2026-12-15T12:30:00Z"));
}

TEST(OrderFromIfood, ScheduledOrdersKeepTheStartOfTheirWindow) {
  json order = ifood_order("o-1", "m-1");
  order["orderTiming"] = "SCHEDULED";
  order["schedule"] = {{"deliveryDateTimeStart", "2026-12-15T19:00:00Z"},
                       {"deliveryDateTimeEnd", "2026-12-15T19:30:00Z"}};
  EXPECT_EQ(order_from_ifood(order, kNow).scheduled_delivery_at, at("2026-12-15T19:00:00Z"));

  // The schedule block stays in place, so only orderTiming decides whether its start is used.
  order["orderTiming"] = "IMMEDIATE";
  EXPECT_FALSE(order_from_ifood(order, kNow).scheduled_delivery_at);
}

// Builds one payment line; update() merges extra keys such as cash or card into it, and extra wins
// on any clash.
json payment(const char* method, const char* type, json value, json extra = json::object()) {
  json line = {{"method", method}, {"type", type}, {"value", std::move(value)}};
  line.update(extra);
  return line;
}

TEST(OrderFromIfood, CollectsWhatIsPaidOnDelivery) {
  struct Case {
    const char* name;
    json payments;
    std::optional<std::int64_t> to_collect;
    std::optional<std::string> method;
    std::optional<std::int64_t> change_for;
  };
  const json cash_change_50 = {{"cash", {{"changeFor", 50.0}}}};
  const json no_change = {{"cash", {{"changeFor", 0}}}};
  // Amounts become cents: 37.5 → 3750 and the text "42.90" → 4290. changeFor 50.0 → 5000, while
  // changeFor 0 means no change at all. Nothing to collect is absent rather than 0, even when
  // pending is 0. Method names are joined with commas in their order. A pending total with no
  // methods still gives 1500 to collect, with no method.
  const std::vector<Case> cases = {
      {"cash part of a split payment",
       {{"prepaid", 20.0},
        {"pending", 37.5},
        {"methods",
         {payment("CREDIT", "ONLINE", 20.0), payment("CASH", "OFFLINE", 37.5, cash_change_50)}}},
       3750,
       "CASH",
       5000},
      {"paid online",
       {{"prepaid", 57.5}, {"pending", 0}, {"methods", {payment("PIX", "ONLINE", 57.5)}}},
       std::nullopt,
       "PIX",
       std::nullopt},
      {"card on delivery, amount as text",
       {{"methods", {payment("DEBIT", "OFFLINE", "42.90")}}},
       4290,
       "DEBIT",
       std::nullopt},
      {"two methods online",
       {{"methods", {payment("CREDIT", "ONLINE", 10), payment("MEAL_VOUCHER", "ONLINE", 20)}}},
       std::nullopt,
       "CREDIT,MEAL_VOUCHER",
       std::nullopt},
      {"only iFood's pending total",
       {{"pending", 15.0}, {"methods", json::array()}},
       1500,
       std::nullopt,
       std::nullopt},
      {"cash without change",
       {{"methods", {payment("CASH", "OFFLINE", 30, no_change)}}},
       3000,
       "CASH",
       std::nullopt},
      {"no payments", nullptr, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    json order = ifood_order("o-1", "m-1");
    order["payments"] = c.payments;
    const MarketplaceOrder read = order_from_ifood(order, kNow);
    EXPECT_EQ(read.amount_to_collect_cents, c.to_collect) << c.name;
    EXPECT_EQ(read.payment_method, c.method) << c.name;
    EXPECT_EQ(read.change_for_cents, c.change_for) << c.name;
  }
}

TEST(OrderFromIfood, RefusesDetailsWithoutTheOrderOrStoreId) {
  const std::vector<std::pair<const char*, json>> cases = {
      {"/id", nullptr}, {"/id", "  "}, {"/merchant/id", nullptr}, {"/merchant", "m-1"}};
  for (const auto& [path, value] : cases) {
    json broken = ifood_order("o-1", "m-1");
    // Assigning through a json_pointer replaces the value at that path, so one field is broken per
    // pass.
    broken[json::json_pointer(path)] = value;
    EXPECT_THROW(order_from_ifood(broken, kNow), std::invalid_argument) << path;
  }
  // A document that is not an object is refused as well.
  EXPECT_THROW(order_from_ifood(json::array(), kNow), std::invalid_argument);
}

TEST(DetailsForConsole, GivesThePanelEveryBlock) {
  const json panel = details_for_console(ifood_order("o-1", "m-1"));
  // The panel keeps only what it needs. Customer is reduced to its document. Payment methods are
  // flattened, with card brand, wallet name and cash changeFor lifted up and set to null when
  // absent. Total keeps only orderAmount and benefits show the campaign name. Items drop unitPrice
  // and fees drop their type.
  const json expected = {
      {"customer", {{"documentNumber", "12345678909"}, {"documentType", "CPF"}}},
      {"payments",
       {{"methods",
         {{{"method", "CREDIT"},
           {"type", "ONLINE"},
           {"value", 20.0},
           {"brand", "VISA"},
           {"wallet", nullptr},
           {"changeFor", nullptr}},
          {{"method", "CASH"},
           {"type", "OFFLINE"},
           {"value", 37.5},
           {"brand", nullptr},
           {"wallet", nullptr},
           {"changeFor", 50.0}}}}}},
      {"total", {{"orderAmount", 57.5}}},
      {"benefits",
       {{{"target", "CART"},
         {"value", 10.0},
         {"campaignName", "Natal"},
         {"sponsors",
          {{{"name", "IFOOD"}, {"value", 6.0}}, {{"name", "MERCHANT"}, {"value", 4.0}}}}}}},
      {"items",
       {{{"quantity", 1},
         {"name", "Pizza grande"},
         {"totalPrice", 58.5},
         {"observations", "Sem cebola"},
         {"options",
          {{{"quantity", 1},
            {"name", "Borda recheada"},
            {"price", 8.5},
            {"customizations", {{{"quantity", 1}, {"name", "Catupiry"}, {"price", 0}}}}}}}}}},
      {"deliveryObservations", "Portão azul"},
      {"additionalFees",
       {{{"description", "Taxa de pedido mínimo"},
         {"value", 2.0},
         {"liabilities", {{{"name", "IFOOD"}, {"percentage", 100}}}}}}},
  };
  // On failure the whole panel is printed, indented.
  EXPECT_EQ(panel, expected) << panel.dump(2);
}

TEST(DetailsForConsole, MissingPartsReadAsNullOrEmpty) {
  json order = ifood_order("o-1", "m-1");
  order.erase("customer");
  order.erase("benefits");
  order.erase("delivery");
  order["total"] = json::object();
  // A quantity given as text is expected to read as null, and an item without options as an empty
  // array.
  order["items"] = {{{"name", "Refrigerante"}, {"quantity", "x"}}};
  order["payments"] = {
      {"methods",
       {{{"method", "DIGITAL_WALLET"}, {"type", "ONLINE"}, {"wallet", {{"name", "APPLE_PAY"}}}}}}};
  const json panel = details_for_console(order);
  EXPECT_TRUE(panel["customer"].is_null());
  EXPECT_EQ(panel["benefits"], json::array());
  EXPECT_TRUE(panel["deliveryObservations"].is_null());
  EXPECT_TRUE(panel["total"]["orderAmount"].is_null());
  EXPECT_EQ(panel["items"][0], (json{{"quantity", nullptr},
                                     {"name", "Refrigerante"},
                                     {"totalPrice", nullptr},
                                     {"observations", nullptr},
                                     {"options", json::array()}}));
  EXPECT_EQ(panel["payments"]["methods"][0]["wallet"], "APPLE_PAY");
  // A method without a value keeps the key, set to null.
  EXPECT_TRUE(panel["payments"]["methods"][0]["value"].is_null());

  // A customer present without a document gives an object with null fields, whereas an absent
  // customer gives null.
  order["customer"] = {{"name", "Sem documento"}};
  EXPECT_EQ(details_for_console(order)["customer"],
            (json{{"documentNumber", nullptr}, {"documentType", nullptr}}));
}

}  // namespace
}  // namespace zumbra::marketplace::ifood_link
