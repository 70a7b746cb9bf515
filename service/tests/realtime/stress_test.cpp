// A busy evening against the real service: consoles on the real-time channel
// over WebSocket, the console's list reloaded in loops and fee writes each
// announcing `dashboard_updated`, plus a console that stopped reading. The
// service must answer everything and keep the reading consoles connected.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "dispatch/api_fixture.h"
#include "support/socketio_console.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kReaders = 4;
constexpr int kWriters = 8;

std::chrono::seconds load_duration() {
  const char* text = std::getenv("ZUMBRA_STRESS_SECONDS");
  return std::chrono::seconds(text != nullptr ? std::atoi(text) : 15);
}

// Requests answered with the expected status, and the others (a refused or
// dropped connection counts as one of them).
struct Tally {
  std::atomic<std::uint64_t> ok{0};
  std::atomic<std::uint64_t> failed{0};

  // False once a request failed: a service that went down is not asked again.
  bool count(int expected, const std::function<testing::ClientResponse()>& call) {
    try {
      const auto response = call();
      if (response.status == expected) {
        ++ok;
        return true;
      }
      note("status " + std::to_string(response.status) + ": " + response.body);
    } catch (const std::exception& error) {
      note(error.what());
    }
    return false;
  }

 private:
  void note(const std::string& what) {
    if (failed++ == 0) ADD_FAILURE() << "first failed request: " << what;
  }
};

// The end of the service's log, where a crash leaves its last words.
std::string log_tail(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
}

TEST(RealtimeStressTest, WebSocketConsolesSurviveABusyEvening) {
  DispatchService service(Engine::kSqlite);
  struct ShowLogOnFailure {
    const DispatchService& service;
    ~ShowLogOnFailure() {
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "service log ends with:\n" << log_tail(service.log_path());
      }
    }
  } show_log{service};
  Api cashier = service.sign_in(0, "CASHIER");
  const std::string shift_id = cashier.expect(201, cashier.post("/shift/open")).at("id");
  std::vector<std::string> order_ids;
  for (int i = 0; i < kWriters; ++i) {
    const json order = cashier.expect(
        201, cashier.post("/order/manual", {{"streetName", "Rua " + std::to_string(i + 1)},
                                            {"streetNumber", "1"},
                                            {"deliveryFee", 6}}));
    order_ids.push_back(order.at("id"));
  }

  const std::string owner_token = service.access_token(0, "OWNER");
  const std::string cashier_token = service.access_token(0, "CASHIER");
  testing::SocketIoConsole owner_console(service.port(), owner_token);
  testing::SocketIoConsole cashier_console(service.port(), cashier_token);
  // Joins and then never reads: the service's writes to it stall in flight.
  testing::SocketIoConsole frozen_console(service.port(), cashier_token, false);

  Tally reads;
  Tally writes;
  const auto until = Clock::now() + load_duration();
  std::vector<std::thread> loops;
  for (int i = 0; i < kReaders; ++i) {
    loops.emplace_back([&] {
      Api api(service.port(), cashier_token);
      while (Clock::now() < until &&
             reads.count(200, [&] { return api.get("/order/shift/" + shift_id); })) {
      }
    });
  }
  for (int i = 0; i < kWriters; ++i) {
    loops.emplace_back([&, i] {
      Api api(service.port(), i % 2 == 0 ? cashier_token : owner_token);
      const std::string path = "/order/" + order_ids[static_cast<std::size_t>(i)] + "/fee";
      for (int n = 0; Clock::now() < until; ++n) {
        const bool answered = writes.count(204, [&] {
          return api.patch(path, {{"deliveryFee", 5 + n % 7}, {"feeWaived", false}});
        });
        if (!answered) break;
      }
    });
  }
  for (auto& loop : loops) loop.join();

  EXPECT_EQ(reads.failed, 0u);
  EXPECT_EQ(writes.failed, 0u);
  EXPECT_GT(reads.ok, 0u);
  EXPECT_GT(writes.ok, 0u);
  EXPECT_GT(owner_console.events(), 0u);
  // The reading consoles are still there and still hear the store's writes.
  const auto heard_owner = owner_console.events();
  const auto heard_cashier = cashier_console.events();
  cashier.expect(204, cashier.patch("/order/" + order_ids[0] + "/fee",
                                    {{"deliveryFee", 9}, {"feeWaived", false}}));
  EXPECT_TRUE(owner_console.wait_for_events(heard_owner, 10000));
  EXPECT_TRUE(cashier_console.wait_for_events(heard_cashier, 10000));
  EXPECT_FALSE(owner_console.ended());
  EXPECT_FALSE(cashier_console.ended());
  EXPECT_EQ(cashier.expect(200, cashier.get("/order/shift/" + shift_id)).size(), order_ids.size());
}

}  // namespace

// The engines' suite is instantiated in the shared fixture; this binary has no cases of it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DispatchApiTest);

}  // namespace zumbra::dispatch_testing
