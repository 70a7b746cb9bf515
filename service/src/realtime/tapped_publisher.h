#pragma once

#include <functional>
#include <string>
#include <utility>

#include "realtime/publisher.h"

namespace zumbra::realtime {

// Lets the service act on every event of a store — its own writes and those relayed from other
// instances — just before the consoles hear of it (e.g. to drop cached reads they will reload).
class TappedPublisher final : public Publisher {
 public:
  using Tap = std::function<void(const std::string& store_id)>;

  TappedPublisher(Publisher& next, Tap tap) : next_(next), tap_(std::move(tap)) {}

  void publish(const std::string& store_id, Event event) override {
    if (tap_) tap_(store_id);
    next_.publish(store_id, event);
  }

 private:
  Publisher& next_;
  Tap tap_;
};

}  // namespace zumbra::realtime
