// The store's answer is written straight to text: the same bytes the console always read when it
// was built as a JSON tree and dumped (keys sorted, money in reais, distances in km), whatever the
// stored values hold.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "stores/store_json.h"

namespace zumbra::stores {
namespace {

using nlohmann::json;

template <typename T>
json or_null(const std::optional<T>& value) {
  // An empty optional becomes JSON null.
  return value ? json(*value) : json(nullptr);
}

// The answer as a tree, dumped the way every answer is (invalid UTF-8 replaced).
std::string tree_answer(const Store& store) {
  // The reference answer is built as a JSON tree. nlohmann's default object keeps keys sorted, so
  // the written text must list them in that order.
  json ranges = json::array();
  for (const DeliveryRange& range : store.delivery_ranges) {
    // Metres divide by 1000 and cents by 100 as doubles, so 12,345 m becomes 12.345 km and 1999
    // cents becomes 19.99.
    ranges.push_back({{"maxKm", static_cast<double>(range.max_meters) / 1000.0},
                      {"price", static_cast<double>(range.price_cents) / 100.0}});
  }
  const json tree = {
      {"id", store.id},
      {"name", store.name},
      {"latitude", or_null(store.latitude)},
      {"longitude", or_null(store.longitude)},
      {"deliveryRanges", ranges},
      {"motoboyContact", or_null(store.motoboy_contact)},
      {"askDailyRateOnSchedule", store.ask_daily_rate_on_schedule},
      {"singleFeeForGroupedOrders", store.single_fee_for_grouped_orders},
      {"defaultDailyRate", store.default_daily_rate_cents
                               ? json(static_cast<double>(*store.default_daily_rate_cents) / 100.0)
                               : json(nullptr)},
      {"defaultDeliveryMinutes", store.default_delivery_minutes},
      {"rememberCustomers", store.remember_customers},
      {"timeZone", store.time_zone}};
  // Dumped compact (indent -1), with ensure_ascii false so non-ASCII stays UTF-8. The replace
  // handler writes U+FFFD for each invalid UTF-8 sequence instead of throwing.
  return tree.dump(-1, ' ', false, json::error_handler_t::replace);
}

Store pizzeria() {
  // time_zone is left at its default.
  Store store;
  store.id = "0123456789abcdef0123456789abcdef";
  store.name = "Pizzaria do Zé";
  store.latitude = -23.0262;
  store.longitude = -45.5553;
  store.delivery_ranges = {{3000, 650}, {5000, 800}, {12'345, 1999}};
  store.motoboy_contact = "(12) 99123-4567";
  store.ask_daily_rate_on_schedule = true;
  store.single_fee_for_grouped_orders = true;
  store.default_daily_rate_cents = 4550;
  store.default_delivery_minutes = 45;
  store.remember_customers = false;
  return store;
}

struct StoreCase {
  const char* label;
  Store store;
};

std::vector<StoreCase> cases() {
  std::vector<StoreCase> out;
  out.push_back({"every field set", pizzeria()});

  // Only id and name are set, so every optional field is null and the band list is empty.
  Store bare;
  bare.id = "fedcba9876543210fedcba9876543210";
  bare.name = "Loja";
  out.push_back({"nothing optional, no fee bands", bare});

  Store awkward = pizzeria();
  // The NUL is added as its own string because inside a literal it would end the text early.
  awkward.name = "Quote \" backslash \\ tab \t nul " + std::string(1, '\0') + " line\u2028 🍕";
  // Invalid and truncated UTF-8 sequences, which the tree replaces and the writer must replace the
  // same way.
  awkward.motoboy_contact = std::string("bad \xC3\x28 utf8 \xF0\x9F trail \xE2");
  awkward.time_zone = "America/Sao_Paulo\n";
  out.push_back({"texts that need escaping or replacing", awkward});

  Store numbers = pizzeria();
  numbers.latitude = 1e-7;
  numbers.longitude = -0.0;
  // A very large cent count checks that both routes print the same double after dividing by 100.
  numbers.default_daily_rate_cents = 900'000'000'000'001;
  numbers.delivery_ranges = {{1, 0}, {999'999'999, 1}};
  numbers.default_delivery_minutes = 5;
  out.push_back({"small, negative zero and large numbers", numbers});

  Store not_a_number = bare;
  // nlohmann writes NaN and infinity as null, so the text must do the same and stay valid JSON.
  not_a_number.latitude = std::numeric_limits<double>::quiet_NaN();
  not_a_number.longitude = std::numeric_limits<double>::infinity();
  out.push_back({"coordinates that are not numbers", not_a_number});
  return out;
}

TEST(StoreAnswer, WrittenTextIsTheTreeAnswerByteForByte) {
  for (const StoreCase& c : cases()) {
    SCOPED_TRACE(c.label);
    const std::string text = store_json_text(c.store);
    // The text must match the tree byte for byte and also parse, because json::accept rejects text
    // the tree could never produce.
    EXPECT_EQ(text, tree_answer(c.store));
    EXPECT_TRUE(json::accept(text)) << text;
  }
}

TEST(StoreAnswer, FeeBandsKeepTheirOrderInKilometresAndReais) {
  const json answer = json::parse(store_json_text(pizzeria()));
  // Bands keep the order they were stored in. Values are compared after parsing, so 3.0 and 3 are
  // equal.
  EXPECT_EQ(answer.at("deliveryRanges"),
            json::parse(R"([{"maxKm":3.0,"price":6.5},{"maxKm":5.0,"price":8.0},)"
                        R"({"maxKm":12.345,"price":19.99}])"));
  EXPECT_EQ(answer.at("defaultDailyRate"), 45.5);
}

}  // namespace
}  // namespace zumbra::stores
