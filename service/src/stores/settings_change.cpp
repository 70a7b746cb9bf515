/*
 * Reads a PATCH body of store settings into a SettingsChange. touches_owner_settings decides from
 * the keys alone whether the owner role is needed. parse_settings_change then checks each value in
 * turn and sets only the fields present. It refuses unknown keys and a body that changes nothing.
 */
#include "stores/settings_change.h"

#include <cmath>
#include <limits>

#include "money/cents.h"
#include "records/request_fields.h"
#include "users/phone_number.h"

namespace zumbra::stores {
namespace {

constexpr const char* kContact = "motoboyContact";
constexpr const char* kMinutes = "defaultDeliveryMinutes";
constexpr const char* kSingleFee = "singleFeeForGroupedOrders";
constexpr const char* kDailyRate = "defaultDailyRate";
constexpr const char* kRememberCustomers = "rememberCustomers";

std::string contact_from(const nlohmann::json& value) {
  // A value that is not a string, or that does not normalize, falls through to the same refusal.
  const auto digits =
      value.is_string() ? users::normalize_brazilian_phone(value.get<std::string>()) : std::nullopt;
  if (!digits) {
    throw records::bad_request("INVALID_CONTACT",
                               "Informe o contato para os motoboys: telefone com DDD, de 10 ou "
                               "11 dígitos.");
  }
  return *digits;
}

// A fraction typed in the console is taken to the nearest whole minute.
int minutes_from(const nlohmann::json& value) {
  // Non-numbers become NaN so that the single range check below refuses them too.
  const double minutes =
      value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
  // The range is checked before rounding. 4.6 is refused although it would round to 5, while 5.4
  // is accepted and kept as 5.
  if (!std::isfinite(minutes) || minutes < kMinDeliveryMinutes || minutes > kMaxDeliveryMinutes) {
    throw records::bad_request("INVALID_DELIVERY_MINUTES",
                               "Informe um valor entre 5 e 240 minutos.");
  }
  return static_cast<int>(std::lround(minutes));
}

}  // namespace

bool SettingsChange::needs_owner() const {
  return motoboy_contact || default_delivery_minutes || single_fee_for_grouped_orders ||
         remember_customers;
}

bool touches_owner_settings(const nlohmann::json& body) {
  for (const auto& item : body.items()) {
    // Any other key counts as the owner's, an unknown one included, so an unknown field from a
    // cashier meets the owner check before the UNKNOWN_FIELD error.
    if (item.key() != kDailyRate) return true;
  }
  return false;
}

SettingsChange parse_settings_change(const nlohmann::json& body) {
  SettingsChange change;
  for (const auto& [field, value] : body.items()) {
    if (field == kContact) {
      change.motoboy_contact = contact_from(value);
    } else if (field == kMinutes) {
      change.default_delivery_minutes = minutes_from(value);
    } else if (field == kSingleFee) {
      change.single_fee_for_grouped_orders = records::required_bool(body, kSingleFee);
    } else if (field == kRememberCustomers) {
      change.remember_customers = records::required_bool(body, kRememberCustomers);
    } else if (field == kDailyRate) {
      // Kept apart from the amount so that a sent field whose amount comes back empty still clears
      // the stored rate, unlike an absent field.
      change.default_daily_rate_sent = true;
      change.default_daily_rate_cents =
          money::optional_amount(body, kDailyRate, money::Sign::kNonNegative);
    } else {
      throw records::bad_request("UNKNOWN_FIELD",
                                 "O campo \"" + field + "\" não pode ser alterado por aqui.");
    }
  }
  // Every known key either sets its field or throws, so only an empty object gets this far.
  if (!change.needs_owner() && !change.default_daily_rate_sent) {
    throw records::bad_request("NOTHING_TO_CHANGE", "Informe a configuração a alterar.");
  }
  return change;
}

}  // namespace zumbra::stores
