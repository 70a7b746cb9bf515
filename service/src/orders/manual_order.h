#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumbra::orders {

// An order entered by hand, as read and checked from its request body.
struct ManualOrderInput {
  std::string street_name;
  std::string street_number;
  std::string neighborhood;
  std::optional<std::string> postal_code;
  std::optional<std::string> location_token;
  std::optional<std::string> complement;
  std::optional<std::string> reference;
  std::optional<std::string> customer_name;
  std::optional<std::string> customer_phone;
  std::optional<std::int64_t> amount_to_collect_cents;
  std::optional<std::string> payment_method;
  std::optional<std::int64_t> change_for_cents;
  bool has_drink = false;
  std::optional<std::int64_t> delivery_fee_cents;
  bool fee_from_preview = false;
  std::optional<double> delivery_minutes;
};

// Throws a 400 with a pt-BR sentence for the first thing that is wrong.
ManualOrderInput parse_manual_order(const nlohmann::json& body);

}  // namespace zumbra::orders
