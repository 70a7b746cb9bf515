#pragma once

#include <memory>
#include <string>

#include "realtime/hub.h"
#include "realtime/pg_relay.h"
#include "realtime/tapped_publisher.h"

namespace zumbra::realtime {

// The channel as the service uses it: the hub, and with PostgreSQL the relay
// that lets instances sharing the database hear each other's writes.
class RealtimeChannel {
 public:
  RealtimeChannel(const RealtimeSettings& settings, SocketAuthenticator authenticator,
                  const std::string& postgres_url, TappedPublisher::Tap before_delivery = {})
      : hub_(settings, std::move(authenticator)), tapped_(hub_, std::move(before_delivery)) {
    if (!postgres_url.empty()) relay_ = std::make_unique<PgRelay>(postgres_url, tapped_);
  }

  // What every write calls.
  Publisher& publisher() { return relay_ ? static_cast<Publisher&>(*relay_) : tapped_; }
  http::ChannelEndpoint& endpoint() { return hub_; }

 private:
  Hub hub_;
  TappedPublisher tapped_;
  std::unique_ptr<PgRelay> relay_;
};

}  // namespace zumbra::realtime
