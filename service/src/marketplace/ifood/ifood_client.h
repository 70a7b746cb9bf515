#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "marketplace/ifood/access_token.h"
#include "marketplace/ifood/ifood_error.h"
#include "marketplace/ifood/ifood_request.h"
#include "marketplace/ifood/ifood_settings.h"
#include "marketplace/ifood/transport.h"

namespace zumbra::marketplace::ifood {

// Sends requests to iFood with a valid token: the token is fetched with the client credentials,
// renewed before it expires and once more when iFood answers 401; rate limits and server errors
// are retried by the backoff rule. Safe to share between threads.
class IfoodClient {
 public:
  using Clock = std::function<std::int64_t()>;  // UTC ms
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  IfoodClient(IfoodSettings settings, std::shared_ptr<Transport> transport, Clock clock = {},
              Sleep sleep = {});

  // The 2xx answer, or throws IfoodError with the mapped failure.
  HttpAnswer send(const IfoodRequest& request);

  bool configured() const { return settings_.configured(); }

 private:
  std::string valid_token();
  std::string renew_token(const std::string& refused);
  std::string fetch_token();
  HttpAnswer exchange_with_retries(const IfoodRequest& request, const std::string& bearer,
                                   bool& unauthorized);

  IfoodSettings settings_;
  std::shared_ptr<Transport> transport_;
  Clock clock_;
  Sleep sleep_;
  std::mutex token_mutex_;
  std::optional<AccessToken> token_;
};

}  // namespace zumbra::marketplace::ifood
