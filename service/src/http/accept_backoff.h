#pragma once

#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstdint>

namespace zumbra::http {

// An accept that failed for want of descriptors or kernel memory: the
// connection stays in the listen queue, so trying again at once only spins.
bool is_resource_exhaustion(const boost::system::error_code& ec);

// The pause between accepts while descriptors are exhausted: it starts short
// and doubles up to a cap, and a burst of failures is reported once.
class AcceptBackoff {
 public:
  struct Pause {
    std::chrono::milliseconds delay;
    bool first_of_burst;
  };

  AcceptBackoff(std::chrono::milliseconds first = std::chrono::milliseconds(100),
                std::chrono::milliseconds cap = std::chrono::milliseconds(3200));

  Pause on_exhausted();
  // An accept succeeded: how many failures the burst that just ended had (0 if none).
  std::uint64_t on_accepted();

 private:
  std::chrono::milliseconds first_;
  std::chrono::milliseconds cap_;
  std::chrono::milliseconds next_;
  std::uint64_t failures_ = 0;
};

}  // namespace zumbra::http
