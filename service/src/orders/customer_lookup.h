#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace zumbra::orders {

// The address a returning customer last had an order delivered to.
struct ReturningCustomer {
  std::optional<std::string> customer_name;
  std::string street_name;
  std::string street_number;
  std::optional<std::string> neighborhood;
  std::optional<std::string> postal_code;
  std::optional<std::string> complement;
  std::optional<std::string> reference;
};

// The most recent order the store entered by hand for that phone (matched by its digits; at
// least eight). Marketplace orders are never searched: their customer data is not the store's to
// keep.
std::optional<ReturningCustomer> find_returning_customer(storage::Database& db,
                                                         const std::string& store_id,
                                                         std::string_view typed_phone);

// The reply of POST /order/customer-lookup: {"found": false} or the name and the address.
nlohmann::json returning_customer_json(const std::optional<ReturningCustomer>& customer);

}  // namespace zumbra::orders
