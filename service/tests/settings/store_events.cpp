/*
 * A test client for the store's real-time channel that speaks Engine.IO v4 long-polling with
 * Socket.IO packets. The constructor opens a session, takes the sid from the open packet, posts a
 * CONNECT carrying the access token, and polls until the service acknowledges it. Each poll
 * answers pings with pongs, fails on a connect error and queues the names of incoming events.
 * wait_for consumes queued names and polls again until one matches or time runs out. Every request
 * shares client_ and the sid, and events queue across calls, so one that arrives early is still
 * found by a later wait.
 */
#include "settings/store_events.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zumbra::settings_testing {
namespace {

// Splits a polling payload on the 0x1E record separator that Engine.IO v4 puts between packets,
// skipping empty pieces. The loop runs while start equals the size, so the last packet is kept
// even without a trailing separator: "2\x1e42[...]" gives "2" and "42[...]".
std::vector<std::string> packets_of(const std::string& payload) {
  std::vector<std::string> packets;
  std::size_t start = 0;
  while (start <= payload.size()) {
    const auto end = std::min(payload.find('\x1e', start), payload.size());
    if (end > start) packets.push_back(payload.substr(start, end - start));
    start = end + 1;
  }
  return packets;
}

}  // namespace

StoreEvents::StoreEvents(std::uint16_t port, const std::string& access_token)
    : client_("127.0.0.1", port) {
  const auto open = client_.request("GET", "/socket.io/?EIO=4&transport=polling");
  // An accepted handshake is a 200 whose body starts with the open packet type '0'.
  if (open.status != 200 || open.body.empty() || open.body[0] != '0') {
    throw std::runtime_error("handshake refused: " + open.body);
  }
  // The text after the '0' is a JSON object, and its sid must appear in every later request.
  sid_ = nlohmann::json::parse(open.body.substr(1)).at("sid").get<std::string>();
  const auto connect =
      client_.request("POST", path(), "40" + nlohmann::json{{"token", access_token}}.dump(),
                      {{"Content-Type", "text/plain;charset=UTF-8"}});
  if (connect.status != 200) throw std::runtime_error("connect refused: " + connect.body);
  // CONNECT is acknowledged in a later poll's answer, so polls repeat at most ten times before the
  // constructor gives up.
  for (int i = 0; i < 10 && !connected_; ++i) poll();
  if (!connected_) throw std::runtime_error("the channel never accepted the connection");
}

std::string StoreEvents::path() const {
  return "/socket.io/?EIO=4&transport=polling&sid=" + sid_;
}

void StoreEvents::poll() {
  const auto answer = client_.request("GET", path());
  if (answer.status != 200) throw std::runtime_error("poll refused: " + answer.body);
  for (const std::string& packet : packets_of(answer.body)) {
    // A ping "2" must be answered with a pong "3" in a separate POST; the poll's GET cannot carry
    // it.
    if (packet == "2") {
      client_.request("POST", path(), "3", {{"Content-Type", "text/plain;charset=UTF-8"}});
    } else if (packet.starts_with("40")) {
      connected_ = true;
    } else if (packet.starts_with("44")) {
      throw std::runtime_error("connection refused: " + packet);
    } else if (packet.starts_with("42")) {
      // Parsed without exceptions, so a malformed event packet is dropped rather than ending the
      // poll.
      const auto event = nlohmann::json::parse(packet.substr(2), nullptr, false);
      if (event.is_array() && !event.empty() && event[0].is_string()) {
        events_.push_back(event[0].get<std::string>());
      }
    }
  }
}

bool StoreEvents::wait_for(const std::string& event, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto found = std::find(events_.begin(), events_.end(), event);
    if (found != events_.end()) {
      // Only the first match is removed, so waiting twice for the same name needs two arrivals.
      events_.erase(found);
      return true;
    }
    // The deadline is checked only between polls, so a wait can run past it by one poll's length.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    poll();
  }
}

}  // namespace zumbra::settings_testing
