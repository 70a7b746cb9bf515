/*
 * Builds the iFood order-details document that the link, order-mapping and stored-event-sink tests
 * start from; it takes only the order and merchant ids, and each test overwrites just the fields
 * its case is about.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zumbra::testing {

// An order as iFood's order details describe it: delivered by the store's own courier, paid
// partly online and partly in cash, with an item carrying options and customizations, a
// sponsored benefit and a fee. Tests change the fields they are about.
inline nlohmann::json ifood_order(const std::string& id, const std::string& merchant_id) {
  // The amounts agree with each other, and the mapping tests rely on that. The item is unitPrice
  // 50.0 plus the 8.5 option, which makes the 58.5 subTotal. Then 58.5 + 7.0 delivery − 10.0
  // benefit + 2.0 fee = 57.5 orderAmount, which matches prepaid 20.0 + pending 37.5. The benefit
  // splits 6.0 + 4.0 between its sponsors. The cash line's 37.5 with changeFor 50.0 is read as
  // 3750 cents to collect and 5000 cents of change.
  return {
      {"id", id},
      {"displayId", "4821"},
      {"orderType", "DELIVERY"},
      {"orderTiming", "IMMEDIATE"},
      {"salesChannel", "IFOOD"},
      {"category", "FOOD"},
      {"createdAt", "2026-12-15T12:00:00.000Z"},
      {"isTest", false},
      {"merchant", {{"id", merchant_id}, {"name", "Pizzaria Central - Centro"}}},
      {"customer",
       {{"id", "cust-1"},
        {"name", "Ana Souza"},
        {"documentNumber", "12345678909"},
        {"documentType", "CPF"},
        {"phone", {{"number", "0800 705 3040"}, {"localizer", "75159000"}}}}},
      {"delivery",
       {{"mode", "DEFAULT"},
        {"deliveredBy", "MERCHANT"},
        {"deliveryDateTime", "2026-12-15T12:45:00.000Z"},
        {"observations", "Portão azul"},
        {"deliveryAddress",
         {{"streetName", "Rua das Flores"},
          {"streetNumber", "123"},
          {"neighborhood", "Centro"},
          {"complement", "Apto 12"},
          {"reference", "Ao lado da padaria"},
          {"postalCode", "01310100"},
          {"city", "São Paulo"},
          {"state", "SP"},
          {"coordinates", {{"latitude", -23.5505}, {"longitude", -46.6333}}}}}}},
      {"items",
       {{{"name", "Pizza grande"},
         {"quantity", 1},
         {"unitPrice", 50.0},
         {"totalPrice", 58.5},
         {"observations", "Sem cebola"},
         {"options",
          {{{"name", "Borda recheada"},
            {"quantity", 1},
            {"price", 8.5},
            {"customizations", {{{"name", "Catupiry"}, {"quantity", 1}, {"price", 0}}}}}}}}}},
      {"benefits",
       {{{"target", "CART"},
         {"value", 10.0},
         {"campaign", {{"id", "c1"}, {"name", "Natal"}}},
         {"sponsorshipValues",
          {{{"name", "IFOOD"}, {"value", 6.0}}, {{"name", "MERCHANT"}, {"value", 4.0}}}}}}},
      {"additionalFees",
       {{{"type", "SMALL_ORDER_FEE"},
         {"description", "Taxa de pedido mínimo"},
         {"value", 2.0},
         {"liabilities", {{{"name", "IFOOD"}, {"percentage", 100}}}}}}},
      {"total",
       {{"subTotal", 58.5}, {"deliveryFee", 7.0}, {"benefits", 10.0}, {"orderAmount", 57.5}}},
      {"payments",
       {{"prepaid", 20.0},
        {"pending", 37.5},
        {"methods",
         {{{"method", "CREDIT"},
           {"type", "ONLINE"},
           {"value", 20.0},
           {"card", {{"brand", "VISA"}}}},
          {{"method", "CASH"},
           {"type", "OFFLINE"},
           {"value", 37.5},
           {"cash", {{"changeFor", 50.0}}}}}}}},
  };
}

}  // namespace zumbra::testing
