#pragma once

#include "marketplace/ifood/transport.h"

namespace zumbra::marketplace::ifood {

// The transport through libcurl: https (peer and host verified) or http, no redirects, at most
// 4 MiB of answer, one connection per exchange.
class CurlTransport : public Transport {
 public:
  HttpAnswer exchange(const std::string& base_url, const IfoodRequest& request,
                      const std::string& bearer, std::chrono::milliseconds timeout) override;
};

}  // namespace zumbra::marketplace::ifood
