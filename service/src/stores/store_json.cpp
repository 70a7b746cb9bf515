#include "stores/store_json.h"

namespace zumbra::stores {
namespace {

double reais(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

template <typename T>
nlohmann::json or_null(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json store_to_json(const Store& store) {
  nlohmann::json ranges = nlohmann::json::array();
  for (const DeliveryRange& range : store.delivery_ranges) {
    ranges.push_back({{"maxKm", static_cast<double>(range.max_meters) / 1000.0},
                      {"price", reais(range.price_cents)}});
  }
  return {{"id", store.id},
          {"name", store.name},
          {"latitude", or_null(store.latitude)},
          {"longitude", or_null(store.longitude)},
          {"deliveryRanges", ranges},
          {"motoboyContact", or_null(store.motoboy_contact)},
          {"askDailyRateOnSchedule", store.ask_daily_rate_on_schedule},
          {"singleFeeForGroupedOrders", store.single_fee_for_grouped_orders},
          {"defaultDailyRate", store.default_daily_rate_cents
                                   ? nlohmann::json(reais(*store.default_daily_rate_cents))
                                   : nlohmann::json(nullptr)},
          {"defaultDeliveryMinutes", store.default_delivery_minutes},
          {"rememberCustomers", store.remember_customers},
          {"timeZone", store.time_zone}};
}

}  // namespace zumbra::stores
