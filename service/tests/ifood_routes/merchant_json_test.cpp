// The stores page's answers as the page reads them: null where it shows "nothing", the service's
// name beside iFood's, fields iFood left out, pauses by start.
#include <gtest/gtest.h>

#include "marketplace/ifood_routes/merchant_json.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;

// Each link gives one entry, and the list comes out by the service's name: the two Centro links
// are listed m-2 then m-3, whatever order they were given in.
TEST(MerchantListJson, OneEntryPerLinkByNameWithIfoodsSideWhenReported) {
  const std::vector<MerchantLink> links = {{"m-3", "Centro", std::nullopt},
                                           {"m-1", "Sul", "Sul (antigo)"},
                                           {"m-2", "Centro", "Centro iFood"},
                                           {"m-4", "Norte", "Norte"}};
  // Read against the expected list, a reported iFood name replaces the link's own (m-1 shows Sul
  // iFood, not Sul (antigo)). A missing one keeps the link's (m-2), and an empty message becomes
  // null (m-2).
  const std::vector<MerchantState> states = {
      {"m-1", true, "Sul iFood", false, "Fora do horário"},
      {"m-2", true, std::nullopt, true, ""},
      {"m-3", false, std::nullopt, std::nullopt, "O iFood ainda não autorizou."},
      // m-4 not reported: unknown, and not taken for authorised.
  };
  // m-4 keeps its link's iFood name while linked reads false and open stays null.
  EXPECT_EQ(merchant_list_json(links, states), json::parse(R"([
    {"merchantId": "m-2", "name": "Centro", "ifoodName": "Centro iFood", "linked": true,
     "open": true, "message": null},
    {"merchantId": "m-3", "name": "Centro", "ifoodName": null, "linked": false,
     "open": null, "message": "O iFood ainda não autorizou."},
    {"merchantId": "m-4", "name": "Norte", "ifoodName": "Norte", "linked": false,
     "open": null, "message": null},
    {"merchantId": "m-1", "name": "Sul", "ifoodName": "Sul iFood", "linked": true,
     "open": false, "message": "Fora do horário"}])"));
  // States never add entries of their own: with no links the list is empty even though three
  // stores were reported.
  EXPECT_EQ(merchant_list_json({}, states), json::array());
}

TEST(MerchantDetailJson, WritesRegistrationAndOperationsAsThePageReadsThem) {
  MerchantDetail detail;
  detail.open = false;
  detail.message = "Loja fechada";
  // description and address.state are absent and district is an object instead of text, so all
  // three come out null below. The numeric number is kept as the number 10.
  detail.registration = json::parse(R"({
    "name": "Pizzaria iFood", "corporateName": "Pizzaria LTDA",
    "address": {"street": "Rua A", "number": 10, "city": "Taubaté", "postalCode": "12010-000",
                "district": {"odd": "object"}}})");
  // The takeout operation has no availability, and its expected entry has no available key at all
  // rather than a null one. Its empty message and subtitle, like the validation's empty subtitle,
  // become null.
  detail.operations = {
      {"delivery",
       "ifood-app",
       false,
       "CLOSED",
       "Fechada",
       "Fora do horário",
       {{"CLOSED", "Fora do horário de funcionamento", ""}}},
      {"takeout", "ifood-app", std::nullopt, "OK", "", "", {}},
  };
  // The first argument is the service's own name for the store, shown at the top; the
  // registration's name goes only under ifood.
  EXPECT_EQ(merchant_detail_json("Pizzaria", detail), json::parse(R"({
    "name": "Pizzaria", "open": false, "message": "Loja fechada",
    "ifood": {"name": "Pizzaria iFood", "corporateName": "Pizzaria LTDA", "description": null,
              "address": {"street": "Rua A", "number": 10, "district": null, "city": "Taubaté",
                          "state": null, "postalCode": "12010-000"}},
    "operations": [
      {"operation": "delivery", "salesChannel": "ifood-app", "available": false,
       "state": "CLOSED", "message": "Fechada", "subtitle": "Fora do horário",
       "validations": [{"state": "CLOSED", "message": "Fora do horário de funcionamento",
                        "subtitle": null}]},
      {"operation": "takeout", "salesChannel": "ifood-app", "state": "OK", "message": null,
       "subtitle": null, "validations": []}]})"));

  // No registration at all: every field still there, null.
  const json bare = merchant_detail_json("Loja", MerchantDetail{});
  EXPECT_EQ(bare.at("open"), nullptr);
  EXPECT_EQ(bare.at("message"), nullptr);
  // Even the nested address keeps all six keys, so the page can read any of them without checking
  // first.
  EXPECT_EQ(bare.at("ifood"), json::parse(R"({"name": null, "corporateName": null,
    "description": null, "address": {"street": null, "number": null, "district": null,
    "city": null, "state": null, "postalCode": null}})"));
  EXPECT_EQ(bare.at("operations"), json::array());
}

// Instants are milliseconds since the epoch and come out as UTC text with milliseconds; lunch
// starts 7,200,000 ms, two hours, before dinner.
TEST(PauseJson, InstantsInUtcAndTheListByStart) {
  // 2026-12-16T19:00:00Z and 30 minutes later.
  const Pause dinner{"p-2", "Falta de motoboys", 1'797'447'600'000, 1'797'449'400'000};
  const Pause lunch{"p-1", "Chuva", 1'797'440'400'000, 1'797'442'200'000};
  EXPECT_EQ(pause_json(dinner), json::parse(R"({"id": "p-2", "description": "Falta de motoboys",
    "start": "2026-12-16T19:00:00.000Z", "end": "2026-12-16T19:30:00.000Z"})"));
  // Dinner is given first, but the list is ordered by start, so lunch comes first.
  const json list = pause_list_json({dinner, lunch});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at(0).at("id"), "p-1");
  EXPECT_EQ(list.at(1).at("id"), "p-2");
}

TEST(CancelReasonsJson, KeepsIfoodsOrder) {
  // Codes are not sorted: 503 stays ahead of 501 as given, and no reasons give an empty array.
  EXPECT_EQ(cancel_reasons_json({{"503", "Item indisponível"}, {"501", "Problemas de sistema"}}),
            json::parse(R"([{"cancelCodeId": "503", "description": "Item indisponível"},
                            {"cancelCodeId": "501", "description": "Problemas de sistema"}])"));
  EXPECT_EQ(cancel_reasons_json({}), json::array());
}

}  // namespace
}  // namespace zumbra::marketplace
