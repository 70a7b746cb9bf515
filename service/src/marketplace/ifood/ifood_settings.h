#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "marketplace/ifood/backoff.h"

namespace zumbra::marketplace::ifood {

// Where iFood's merchant API is and who the service is to it. No secret is built in: the client
// id and secret come from the server's settings.
struct IfoodSettings {
  std::string base_url = "https://merchant-api.ifood.com.br";
  std::string client_id;
  std::string client_secret;
  // Longest wait for one answer.
  std::chrono::milliseconds request_timeout{15'000};
  // A token is renewed this long before iFood says it expires.
  std::chrono::milliseconds token_refresh_margin{300'000};
  BackoffPolicy backoff;

  bool configured() const { return !client_id.empty() && !client_secret.empty(); }
};

// Why a base URL cannot be used, in English for the operator, or nothing when it can: https to
// any host; plain http only to this machine (a local stand-in of the API); no user:password part.
std::optional<std::string> base_url_problem(std::string_view url);

// The settings from ZUMBRA_IFOOD_BASE_URL, ZUMBRA_IFOOD_CLIENT_ID, ZUMBRA_IFOOD_CLIENT_SECRET
// and ZUMBRA_IFOOD_TIMEOUT_MS as `lookup` finds them. Throws std::invalid_argument naming the
// setting (never its value) when one is unusable.
IfoodSettings ifood_settings_from(
    const std::function<std::optional<std::string>(std::string_view)>& lookup);

}  // namespace zumbra::marketplace::ifood
