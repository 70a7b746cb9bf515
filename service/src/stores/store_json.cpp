/*
 * Writes a Store as JSON text in a fixed key order, turning cents into reais and metres into
 * kilometres. Absent optional fields are written as null, and the fee bands keep the order the
 * store holds them in.
 */
#include "stores/store_json.h"

#include "records/json_writer.h"

namespace zumbra::stores {
namespace {

double reais(std::int64_t cents) {
  // Divides by 100.0, so 1250 cents becomes 12.5.
  return static_cast<double>(cents) / 100.0;
}

void write_ranges(records::JsonWriter& out, const std::vector<DeliveryRange>& ranges) {
  out.begin_array();
  for (const DeliveryRange& range : ranges) {
    out.begin_object();
    out.key("maxKm");
    // Metres back to kilometres, so 2500 becomes 2.5, the reverse of the whole-metre conversion
    // done when bands are parsed.
    out.number(static_cast<double>(range.max_meters) / 1000.0);
    out.key("price");
    out.number(reais(range.price_cents));
    out.end_object();
  }
  out.end_array();
}

}  // namespace

std::string store_json_text(const Store& store) {
  std::string text;
  // Keys follow alphabetical order, so a new key must go in its place to keep that order.
  text.reserve(512);
  records::JsonWriter out(text);
  out.begin_object();
  out.key("askDailyRateOnSchedule");
  out.boolean(store.ask_daily_rate_on_schedule);
  out.key("defaultDailyRate");
  if (store.default_daily_rate_cents) {
    out.number(reais(*store.default_daily_rate_cents));
  } else {
    out.null();
  }
  out.key("defaultDeliveryMinutes");
  out.integer(store.default_delivery_minutes);
  out.key("deliveryRanges");
  write_ranges(out, store.delivery_ranges);
  out.key("id");
  out.string(store.id);
  out.key("latitude");
  out.number_or_null(store.latitude);
  out.key("longitude");
  out.number_or_null(store.longitude);
  out.key("motoboyContact");
  out.string_or_null(store.motoboy_contact);
  out.key("name");
  out.string(store.name);
  out.key("rememberCustomers");
  out.boolean(store.remember_customers);
  out.key("singleFeeForGroupedOrders");
  out.boolean(store.single_fee_for_grouped_orders);
  out.key("timeZone");
  out.string(store.time_zone);
  out.end_object();
  return text;
}

}  // namespace zumbra::stores
