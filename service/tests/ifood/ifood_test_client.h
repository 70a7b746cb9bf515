#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ifood/fake_ifood_api.h"
#include "marketplace/ifood/curl_transport.h"
#include "marketplace/ifood/ifood_api.h"
#include "marketplace/ifood/ifood_client.h"

namespace zumbra::testing {

// A client of the local fake with a clock the test moves and waits that are recorded instead of
// slept, so no test depends on how fast the machine is.
struct IfoodTestClient {
  explicit IfoodTestClient(FakeIfoodApi& fake,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    settings.base_url = fake.base_url();
    settings.client_id = FakeIfoodApi::kClientId;
    settings.client_secret = FakeIfoodApi::kClientSecret;
    settings.request_timeout = timeout;
  }

  marketplace::ifood::IfoodClient& client() {
    if (!client_) {
      client_ = std::make_unique<marketplace::ifood::IfoodClient>(
          settings, std::make_shared<marketplace::ifood::CurlTransport>(),
          [this] {
            const std::lock_guard lock(mutex);
            return now_ms;
          },
          [this](std::chrono::milliseconds delay) {
            const std::lock_guard lock(mutex);
            waits.push_back(delay);
          });
      api_ = std::make_unique<marketplace::ifood::IfoodApi>(*client_);
    }
    return *client_;
  }

  marketplace::ifood::IfoodApi& api() {
    client();
    return *api_;
  }

  void advance(std::chrono::milliseconds by) {
    const std::lock_guard lock(mutex);
    now_ms += by.count();
  }

  std::vector<std::chrono::milliseconds> recorded_waits() {
    const std::lock_guard lock(mutex);
    return waits;
  }

  marketplace::ifood::IfoodSettings settings;
  std::mutex mutex;
  std::int64_t now_ms = 1'797'422'400'000;  // 2026-12-16 12:00 UTC
  std::vector<std::chrono::milliseconds> waits;

 private:
  std::unique_ptr<marketplace::ifood::IfoodClient> client_;
  std::unique_ptr<marketplace::ifood::IfoodApi> api_;
};

}  // namespace zumbra::testing
