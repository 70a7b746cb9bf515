#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumbra::stores {

// The delivery settings a PATCH of /store/me changes; only the fields sent are set.
struct SettingsChange {
  std::optional<std::string> motoboy_contact;  // 10 or 11 digits
  std::optional<int> default_delivery_minutes;
  std::optional<bool> single_fee_for_grouped_orders;
  std::optional<bool> remember_customers;
  bool default_daily_rate_sent = false;
  std::optional<std::int64_t> default_daily_rate_cents;  // nothing: no default rate

  // Everything but the default daily rate is the owner's: cashiers schedule couriers and may
  // adjust the rate those start with.
  bool needs_owner() const;
};

inline constexpr int kMinDeliveryMinutes = 5;
inline constexpr int kMaxDeliveryMinutes = 240;

// Whether the body names anything but the default daily rate, checked before its values.
bool touches_owner_settings(const nlohmann::json& body);

// Reads and checks the body; an unknown field, an empty body or a value that will not do is a
// 400 with the sentence the user reads.
SettingsChange parse_settings_change(const nlohmann::json& body);

}  // namespace zumbra::stores
