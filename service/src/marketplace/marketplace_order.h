#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zumbra::marketplace {

// An order as the marketplace sends it, before the service decides where it goes.
struct MarketplaceOrder {
  std::string external_id;  // the marketplace's own order id
  std::optional<std::string> display_id;
  std::optional<std::string> merchant_id;
  std::optional<std::string> merchant_name;  // the iFood store that received it
  std::string fulfillment = "OWN_DELIVERY";
  std::string street_name;
  std::string street_number;
  std::string neighborhood;
  std::optional<std::string> complement;
  std::optional<std::string> postal_code;
  std::optional<std::string> reference;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> customer_name;
  std::optional<std::string> customer_phone;
  std::optional<std::string> payment_method;
  std::optional<std::int64_t> amount_to_collect_cents;
  std::optional<std::int64_t> change_for_cents;
  bool has_drink = false;
  std::optional<std::string> delivery_code;  // the customer tells it to the courier
  bool is_test = false;
  std::int64_t created_at = 0;  // when the marketplace created it
  std::optional<std::int64_t> delivery_due_at;
  std::optional<std::int64_t> scheduled_delivery_at;
  std::optional<std::int64_t> confirmed_at;
};

}  // namespace zumbra::marketplace
