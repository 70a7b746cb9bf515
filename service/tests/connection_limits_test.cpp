// Connections the service cannot or will not take: one address holding too
// many, and a process out of descriptors, which must wait instead of spinning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "support/http_client.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra::testing {
namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

bool wait_until(const std::function<bool()>& done, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// CPU time (user + system) the process has used so far.
std::chrono::milliseconds cpu_time(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stoll(field);
    if (index == 15) {
      stime = std::stoll(field);
      break;
    }
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  return std::chrono::milliseconds((utime + stime) * 1000 / ticks);
}

// Whether a fresh connection gets an answer (any status) from the service.
int status_of_fresh_request(std::uint16_t port) {
  try {
    HttpClient client("127.0.0.1", port);
    return client.get("/nowhere").status;
  } catch (const std::exception&) {
    return 0;
  }
}

TEST(ConnectionLimits, AnAddressPastItsShareOfConnectionsIsRefusedUntilOneCloses) {
  TempDir dir;
  ServiceProcess service({"--data-dir", dir.path().string(), "--max-connections-per-address", "3"},
                         dir.path() / "service.log");
  std::vector<std::unique_ptr<HttpClient>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<HttpClient>("127.0.0.1", service.port()));
    // An answer proves the service took the connection and still holds it.
    ASSERT_EQ(held.back()->get("/nowhere").status, 404);
  }
  HttpClient extra("127.0.0.1", service.port());
  const ClientResponse refused = extra.get("/nowhere");
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.json().at("code"), "TOO_MANY_CONNECTIONS");
  EXPECT_EQ(refused.json().at("message"),
            "Muitas conexões abertas a partir deste endereço. Tente novamente em instantes.");
  EXPECT_EQ(refused.header("retry-after"), "5");
  EXPECT_FALSE(extra.connection_open());
  // The held ones keep working.
  EXPECT_EQ(held[0]->get("/nowhere").status, 404);

  held.pop_back();
  EXPECT_TRUE(wait_until([&] { return status_of_fresh_request(service.port()) == 404; },
                         std::chrono::seconds(10)));
}

TEST(ConnectionLimits, OutOfDescriptorsTheServiceWaitsQuietlyAndAnswersOnceTheyFree) {
  TempDir dir;
  Environment env;
  env.max_open_files = 64;
  ServiceProcess service({"--data-dir", dir.path().string()}, dir.path() / "service.log", env);
  const auto log = [&] { return read_text(dir.path() / "service.log"); };

  // Far more idle connections than the service has descriptors for; the
  // kernel completes them and they wait in the listen queue.
  asio::io_context ioc;
  std::vector<asio::ip::tcp::socket> idle;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), service.port());
  for (int i = 0; i < 150; ++i) {
    idle.emplace_back(ioc);
    idle.back().connect(endpoint);
  }
  ASSERT_TRUE(wait_until([&] { return log().find("\"accept_paused\"") != std::string::npos; },
                         std::chrono::seconds(10)))
      << "no accept_paused line in the log";

  // Waiting, not spinning: a retry loop burns whole cores (it used to take
  // over 100 % CPU here); the bound is generous on purpose.
  const auto cpu_before = cpu_time(service.pid());
  const auto wall_before = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto cpu_used = cpu_time(service.pid()) - cpu_before;
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - wall_before);
  EXPECT_LT(cpu_used.count(), wall.count() / 4)
      << "the service used " << cpu_used.count() << " ms of CPU in " << wall.count() << " ms";
  EXPECT_EQ(occurrences(log(), "\"accept_paused\""), 1u) << "one line per burst";

  for (auto& socket : idle) socket.close();
  EXPECT_TRUE(wait_until([&] { return status_of_fresh_request(service.port()) == 404; },
                         std::chrono::seconds(30)));
  EXPECT_NE(log().find("\"accept_resumed\""), std::string::npos);
}

}  // namespace
}  // namespace zumbra::testing
