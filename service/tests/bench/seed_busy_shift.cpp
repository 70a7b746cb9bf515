// Fills a running service's demo store with a busy shift for the dispatch benchmark: an open
// shift, its couriers, 500 orders by hand and 60 routes (most concluded, the last ones out).
// Prints the shift id. Usage: zumbra_bench_seed_shift PORT ACCESS_TOKEN
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/http_client.h"

namespace {

using nlohmann::json;
using zumbra::testing::ClientResponse;
using zumbra::testing::HttpClient;

constexpr int kOrders = 500;
constexpr int kRoutes = 60;
constexpr int kOrdersPerRoute = 8;

class Caller {
 public:
  Caller(std::uint16_t port, std::string token) : client_("127.0.0.1", port), token_(token) {}

  // Sends the body as JSON text, or an empty body when it is null. A status other than the
  // expected one throws a runtime_error naming method, path, status and answer, which ends the
  // program through main's catch.
  json call(const std::string& method, const std::string& path, const json& body, int status) {
    const ClientResponse response = client_.request(method, path, body.is_null() ? "" : body.dump(),
                                                    {{"Authorization", "Bearer " + token_}});
    if (response.status != status) {
      throw std::runtime_error(method + " " + path + " answered " +
                               std::to_string(response.status) + ": " + response.body);
    }
    // An empty answer, as from the 204 PATCH calls, becomes a null json instead of a parse error.
    return response.body.empty() ? json() : json::parse(response.body);
  }

 private:
  HttpClient client_;
  std::string token_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: zumbra_bench_seed_shift PORTA TOKEN\n";
    return 2;
  }
  try {
    // A non-numeric port makes std::stoi throw, which also ends in exit code 1.
    Caller api(static_cast<std::uint16_t>(std::stoi(argv[1])), argv[2]);
    const std::string shift = api.call("POST", "/shift/open", nullptr, 201).at("id");
    std::vector<std::string> couriers;
    // Every courier the store already has is enrolled in the new shift at a daily rate of 50.
    for (const auto& courier : api.call("GET", "/motoboy/store", nullptr, 200)) {
      couriers.push_back(courier.at("id"));
      api.call("POST", "/shift/" + shift + "/motoboy",
               {{"motoboyId", couriers.back()}, {"dailyRate", 50}}, 201);
    }
    std::vector<std::string> orders;
    for (int i = 0; i < kOrders; ++i) {
      // Values cycle with i: i = 45 gives "Rua 5", number "145", amount 75 and fee 6, and street
      // names repeat every 40 orders.
      orders.push_back(api.call("POST", "/order/manual",
                                {{"streetName", "Rua " + std::to_string(i % 40)},
                                 {"streetNumber", std::to_string(100 + i)},
                                 {"neighborhood", "Centro"},
                                 {"customerName", "Cliente " + std::to_string(i)},
                                 {"amountToCollect", 30 + i % 50},
                                 {"paymentMethod", "CASH"},
                                 {"changeFor", 100},
                                 {"deliveryFee", 6 + i % 3}},
                                201)
                           .at("id"));
    }
    // Each courier holds one open route at a time, so all but the last routes are concluded.
    const int out = static_cast<int>(couriers.size());
    for (int r = 0; r < kRoutes; ++r) {
      json ids = json::array();
      // Route r takes orders r*8 to r*8+7, so route 59 ends at order 479 and orders 480 to 499
      // stay outside any route.
      for (int k = 0; k < kOrdersPerRoute; ++k) ids.push_back(orders[r * kOrdersPerRoute + k]);
      // Couriers are taken round-robin: with 4 couriers, route 5 goes to courier 1.
      const std::string courier = couriers[r % couriers.size()];
      const std::string route =
          api.call("POST", "/route",
                   {{"shiftId", shift}, {"orderIds", ids}, {"motoboyId", courier}}, 201)
              .at("id");
      api.call("PATCH", "/route/" + route + "/dispatch", nullptr, 204);
      // With 4 couriers, routes 0 to 55 are completed and 56 to 59, one per courier, stay out.
      // With more than 60 couriers none is completed. A route is completed in the same iteration
      // it is dispatched, before its courier's next route is created.
      if (r < kRoutes - out) api.call("PATCH", "/route/" + route + "/complete", nullptr, 204);
    }
    // Only the shift id goes to stdout; usage and errors go to stderr with exit codes 2 and 1.
    std::cout << shift << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
