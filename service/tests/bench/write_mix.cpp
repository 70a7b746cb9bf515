// The write side of a busy evening for the service benchmark: every connection plays a cashier
// who enters three orders, builds a route of them for his own courier, sends it out and marks
// the three delivered, over and over.
//   zumbra_bench_write_mix setup PORT TOKEN CONNECTIONS   opens the shift (if needed), puts one
//       new courier per connection on its roster; prints the shift id and the courier ids
//   zumbra_bench_write_mix run PORT TOKEN SECONDS SHIFT_ID < couriers
//       one connection per courier id read from stdin; prints one line of figures
#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/http_client.h"

namespace {

using nlohmann::json;
using zumbra::testing::ClientResponse;
using zumbra::testing::HttpClient;
using Clock = std::chrono::steady_clock;

// Each cycle of a connection enters this many orders and builds one route of all of them.
constexpr int kOrdersPerRoute = 3;

class Caller {
 public:
  Caller(std::uint16_t port, std::string token)
      : client_("127.0.0.1", port), token_(std::move(token)) {}

  // Returns the answer whatever its status. The /shift/current probe and timed use it because they
  // must not throw on an unexpected status.
  ClientResponse send(const std::string& method, const std::string& path, const json& body) {
    return client_.request(method, path, body.is_null() ? "" : body.dump(),
                           {{"Authorization", "Bearer " + token_}});
  }

  // Throws a runtime_error naming method, path, status and body when the status differs, and an
  // empty body yields a null json.
  json call(const std::string& method, const std::string& path, const json& body, int status) {
    const ClientResponse response = send(method, path, body);
    if (response.status != status) {
      throw std::runtime_error(method + " " + path + " answered " +
                               std::to_string(response.status) + ": " + response.body);
    }
    return response.body.empty() ? json() : json::parse(response.body);
  }

 private:
  HttpClient client_;
  std::string token_;
};

// Names take letters only: 0 → "aa", 1 → "ab", …
std::string letters(int n) {
  // The first letter wraps after 26 times 26 names: 27 gives "bb" and 676 gives "aa" again.
  return {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)};
}

int setup(std::uint16_t port, const std::string& token, int connections) {
  Caller api(port, token);
  // An open shift is reused when /shift/current answers 200 with a non-null body; any other answer
  // opens a new one.
  const ClientResponse current = api.send("GET", "/shift/current", nullptr);
  std::string shift;
  if (current.status == 200 && !current.json().is_null()) {
    shift = current.json().at("id");
  } else {
    shift = api.call("POST", "/shift/open", nullptr, 201).at("id");
  }
  // The first output line is the shift id and each following line a courier id, the shape run
  // reads back one id per line from stdin.
  std::cout << shift << "\n";
  // The random tag keeps emails distinct from earlier setup runs, while the index keeps them
  // distinct within one run. Phone numbers run from "(12) 991000000" upward by index.
  const auto tag = std::to_string(std::random_device()() % 1'000'000);
  for (int i = 0; i < connections; ++i) {
    const json courier =
        api.call("POST", "/motoboy",
                 {{"name", "Motoboy Carga" + letters(i)},
                  {"email", "carga" + tag + "-" + std::to_string(i) + "@bench.zumbra.app"},
                  {"password", "zumbra-carga-bench"},
                  {"phone", "(12) 99" + std::to_string(1'000'000 + i)}},
                 201);
    const std::string id = courier.at("id");
    // Each new courier is enrolled in the shift at a daily rate of 50 before its id is printed.
    api.call("POST", "/shift/" + shift + "/motoboy", {{"motoboyId", id}, {"dailyRate", 50}}, 201);
    std::cout << id << "\n";
  }
  return 0;
}

// What every connection measured, merged at the end.
struct Tally {
  // One latency is kept per request, failed ones included.
  std::vector<double> latencies_ms;
  std::uint64_t failures = 0;
  // Holds only the first failure's text; later failures just raise the count.
  std::string first_failure;
};

// One per connection and thread, each with its own client, so cashiers share nothing but the
// deadline and read-only strings.
class Cashier {
 public:
  Cashier(std::uint16_t port, const std::string& token, std::string shift, std::string courier)
      : api_(port, token), shift_(std::move(shift)), courier_(std::move(courier)) {}

  // The deadline is checked only before a cycle, so a cycle begun just before end still runs all
  // eight requests. Any failed request ends this connection for good. serial keeps counting across
  // cycles, so the second cycle uses 3 to 5.
  void work_until(Clock::time_point end, Tally& tally) {
    int serial = 0;
    while (Clock::now() < end) {
      std::vector<std::string> orders;
      for (int k = 0; k < kOrdersPerRoute; ++k, ++serial) {
        // streetNumber wraps within 100 to 999: serial 905 gives "105".
        const auto created = timed(tally, "POST", "/order/manual",
                                   {{"streetName", "Rua da Carga " + std::to_string(serial % 40)},
                                    {"streetNumber", std::to_string(100 + serial % 900)},
                                    {"neighborhood", "Centro"},
                                    {"customerName", "Cliente " + std::to_string(serial)},
                                    {"amountToCollect", 30 + serial % 50},
                                    {"paymentMethod", "CASH"},
                                    {"changeFor", 100},
                                    {"deliveryFee", 6 + serial % 3}},
                                   201);
        if (!created) return;
        orders.push_back(created->at("id"));
      }
      const auto route =
          timed(tally, "POST", "/route",
                {{"shiftId", shift_}, {"orderIds", orders}, {"motoboyId", courier_}}, 201);
      if (!route) return;
      const std::string route_id = route->at("id");
      if (!timed(tally, "PATCH", "/route/" + route_id + "/dispatch", nullptr, 204)) return;
      for (const std::string& order : orders) {
        // Each order of the route is marked delivered one at a time, only after the dispatch
        // succeeded.
        if (!timed(tally, "PATCH", "/order/" + order + "/delivered", {{"delivered", true}}, 204)) {
          return;
        }
      }
    }
  }

 private:
  // The answer's body, or nothing when the request failed (the connection then stops: its
  // sequence cannot go on).
  std::optional<json> timed(Tally& tally, const std::string& method, const std::string& path,
                            const json& body, int status) {
    const auto start = Clock::now();
    ClientResponse response;
    // An error thrown by the client counts as a failed request with status 0 and the error text as
    // body, and its latency is still recorded.
    try {
      response = api_.send(method, path, body);
    } catch (const std::exception& error) {
      response.status = 0;
      response.body = error.what();
    }
    tally.latencies_ms.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (response.status != status) {
      ++tally.failures;
      if (tally.first_failure.empty()) {
        tally.first_failure =
            method + " " + path + " " + std::to_string(response.status) + " " + response.body;
      }
      return std::nullopt;
    }
    // A body that is not JSON makes json::parse throw, and the exception escapes to run's
    // per-thread catch.
    return response.body.empty() ? json() : json::parse(response.body);
  }

  Caller api_;
  std::string shift_;
  std::string courier_;
};

// Expects sorted input and takes the lower nearest index: p = 0.99 over 1000 samples reads index
// 989. Empty input gives 0.
double percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

int run(std::uint16_t port, const std::string& token, int seconds, const std::string& shift) {
  std::vector<std::string> couriers;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty()) couriers.push_back(line);
  }
  // The exception makes main exit with 1.
  if (couriers.empty()) throw std::runtime_error("nenhum motoboy informado");
  // Sized before any thread starts, so each thread's reference to its own entry stays valid and no
  // lock is needed.
  std::vector<Tally> tallies(couriers.size());
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  for (std::size_t i = 0; i < couriers.size(); ++i) {
    // Capturing by reference holds because every thread is joined before run returns.
    threads.emplace_back([&, i] {
      try {
        Cashier(port, token, shift, couriers[i]).work_until(end, tallies[i]);
      } catch (const std::exception& error) {
        // An exception from building the Cashier or from work_until counts one more failure and
        // replaces any first failure already kept for that connection.
        ++tallies[i].failures;
        tallies[i].first_failure = error.what();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Elapsed time includes cycles that overran the deadline. rps divides all requests, failed ones
  // included, by this real span.
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  std::uint64_t failures = 0;
  std::string first_failure;
  for (const Tally& tally : tallies) {
    all.insert(all.end(), tally.latencies_ms.begin(), tally.latencies_ms.end());
    failures += tally.failures;
    // The reported failure is the first in courier order, not the earliest in time.
    if (first_failure.empty()) first_failure = tally.first_failure;
  }
  std::sort(all.begin(), all.end());
  std::cout << "requests " << all.size() << " rps " << static_cast<double>(all.size()) / elapsed
            << " p50_ms " << percentile(all, 0.50) << " p99_ms " << percentile(all, 0.99)
            << " max_ms " << (all.empty() ? 0 : all.back()) << " failures " << failures << "\n";
  if (!first_failure.empty()) std::cerr << "primeira falha: " << first_failure << "\n";
  // Any failed request makes the exit code 1.
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The program name is left out, so "setup" needs four arguments and "run" five.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "setup") {
      return setup(static_cast<std::uint16_t>(std::stoi(args[1])), args[2], std::stoi(args[3]));
    }
    if (args.size() == 5 && args[0] == "run") {
      return run(static_cast<std::uint16_t>(std::stoi(args[1])), args[2], std::stoi(args[3]),
                 args[4]);
    }
    std::cerr << "uso: zumbra_bench_write_mix setup PORTA TOKEN CONEXOES\n"
                 "     zumbra_bench_write_mix run PORTA TOKEN SEGUNDOS TURNO < motoboys\n";
    // Wrong usage exits 2; a non-numeric number makes std::stoi throw, caught below with exit 1.
    return 2;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
