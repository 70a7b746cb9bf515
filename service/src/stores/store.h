#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zumbra::stores {

// A fee band: deliveries up to max_meters cost price_cents.
struct DeliveryRange {
  std::int64_t max_meters = 0;
  std::int64_t price_cents = 0;
};

struct Store {
  std::string id;
  std::string name;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::vector<DeliveryRange> delivery_ranges;  // nearest band first
  std::optional<std::string> motoboy_contact;
  bool ask_daily_rate_on_schedule = false;
  bool single_fee_for_grouped_orders = false;
  std::optional<std::int64_t> default_daily_rate_cents;
  int default_delivery_minutes = 40;
  // Offers a returning customer's last address when the operator types a known phone.
  bool remember_customers = true;
  std::string time_zone = "America/Sao_Paulo";
};

}  // namespace zumbra::stores
