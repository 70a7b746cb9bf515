#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zumbra::testing {

// A local stand-in of iFood's merchant API on a free loopback port: client-credentials tokens,
// event polling and acknowledgement, orders and their actions, merchants with status, pauses
// and opening hours. Faults come on demand: tokens refused early, 429 with Retry-After, server
// errors, answers held back, repeated events, events before their order.
class FakeIfoodApi {
 public:
  static constexpr const char* kClientId = "zumbra-test-client";
  static constexpr const char* kClientSecret = "test-secret-not-for-production";

  struct Recorded {
    std::string method;
    std::string target;
    std::string authorization;
    std::string polling_merchants;
    std::string content_type;
    std::string body;
    int status = 0;
  };

  FakeIfoodApi();
  ~FakeIfoodApi();
  FakeIfoodApi(const FakeIfoodApi&) = delete;
  FakeIfoodApi& operator=(const FakeIfoodApi&) = delete;

  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Tokens.
  void set_token_lifetime_seconds(int seconds);
  // Every token issued so far is refused from now on (401), as when iFood revokes early.
  void expire_tokens();
  // Every token, even a fresh one, is refused.
  void refuse_all_tokens();
  int tokens_issued() const;

  // Faults: the next `times` requests whose target contains `target_part` are answered with
  // `status` (and Retry-After when given) before any other check.
  void fail_next(const std::string& target_part, int status, int times,
                 std::optional<int> retry_after_seconds = std::nullopt);
  // The next request whose target contains `target_part` gets no answer until the fake stops.
  void hold_next(const std::string& target_part);

  // Orders and events.
  void add_order(const nlohmann::json& order, bool details_ready = true);
  void release_order(const std::string& order_id);
  // An event stays in the polling answers until acknowledged; pushing one twice repeats it.
  void push_event(const nlohmann::json& event);
  void set_cancellation_reasons(const std::string& order_id, const nlohmann::json& reasons);
  std::vector<std::string> acknowledged() const;
  std::vector<std::string> order_actions(const std::string& order_id) const;
  std::vector<nlohmann::json> cancellation_requests(const std::string& order_id) const;

  // Merchants.
  void add_merchant(const nlohmann::json& summary, const nlohmann::json& status);
  nlohmann::json interruptions(const std::string& merchant_id) const;
  nlohmann::json opening_hours(const std::string& merchant_id) const;
  void set_opening_hours(const std::string& merchant_id, const nlohmann::json& shifts);

  std::vector<Recorded> requests() const;
  // Requests whose target contains `target_part`.
  std::size_t count(const std::string& target_part) const;

 private:
  struct Answer {
    int status = 200;
    std::string body;
    std::optional<int> retry_after;
  };
  struct Fault {
    std::string target_part;
    int status = 0;
    int times = 0;
    std::optional<int> retry_after;
  };
  struct Merchant {
    nlohmann::json summary;
    nlohmann::json status;
    nlohmann::json interruptions = nlohmann::json::array();
    nlohmann::json shifts = nlohmann::json::array();
  };
  struct Order {
    nlohmann::json details;
    bool ready = true;
    nlohmann::json reasons = nlohmann::json::array();
    std::vector<std::string> actions;
    std::vector<nlohmann::json> cancellation_requests;
  };

  void accept_loop();
  void serve(boost::asio::ip::tcp::socket socket);
  Answer answer(Recorded& request);
  Answer token(const std::string& body);
  Answer route(const std::string& method, const std::string& path, const Recorded& request);
  Answer merchant_route(const std::string& method, const std::vector<std::string>& parts,
                        const std::string& body);
  Answer order_route(const std::string& method, const std::vector<std::string>& parts,
                     const std::string& body);
  bool wait_while_held();

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::atomic<bool> stopping_{false};
  int token_lifetime_ = 21600;
  int tokens_issued_ = 0;
  int first_valid_token_ = 1;
  bool refuse_all_ = false;
  std::vector<Fault> faults_;
  std::vector<std::string> holds_;
  std::vector<nlohmann::json> events_;
  std::set<std::string> acknowledged_set_;
  std::vector<std::string> acknowledged_;
  std::map<std::string, Order> orders_;
  std::map<std::string, Merchant> merchants_;
  std::vector<std::string> merchant_order_;
  int next_interruption_ = 1;
  std::vector<Recorded> requests_;

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::vector<std::thread> connections_;
  std::thread accept_thread_;
};

}  // namespace zumbra::testing
