#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "support/http_client.h"

namespace zumbra::settings_testing {

// A console listening to its store's real-time channel over long-polling, as the UI's client
// does: handshake, CONNECT with the access token, pongs to the service's pings. Start the
// service with a short ping interval so each poll returns soon.
class StoreEvents {
 public:
  StoreEvents(std::uint16_t port, const std::string& access_token);

  // True once `event` arrived; false when the time ran out first.
  bool wait_for(const std::string& event, std::chrono::milliseconds timeout);

 private:
  std::string path() const;
  // One poll's answer, packet by packet; answers pings and records events.
  void poll();

  testing::HttpClient client_;
  std::string sid_;
  bool connected_ = false;
  std::vector<std::string> events_;
};

}  // namespace zumbra::settings_testing
