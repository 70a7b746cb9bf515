#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "marketplace/ifood/ifood_request.h"

namespace zumbra::marketplace::ifood {

// iFood's answer to one request, or the absence of one.
struct HttpAnswer {
  int status = 0;  // 0: no answer (refused, reset, timed out)
  bool timed_out = false;
  std::string body;
  std::optional<std::string> retry_after;
};

// Carries one request to the API and back; no retries, no tokens of its own.
class Transport {
 public:
  virtual ~Transport() = default;
  // `bearer` is empty for an anonymous request. Never throws for a network failure: that is an
  // answer with status 0.
  virtual HttpAnswer exchange(const std::string& base_url, const IfoodRequest& request,
                              const std::string& bearer, std::chrono::milliseconds timeout) = 0;
};

}  // namespace zumbra::marketplace::ifood
