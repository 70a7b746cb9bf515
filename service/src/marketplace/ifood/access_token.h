#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::marketplace::ifood {

// A bearer token and the instant (UTC ms) from which it should be renewed.
struct AccessToken {
  std::string value;
  std::int64_t renew_at_ms = 0;
};

// The form body of a client-credentials token request, percent-encoded.
std::string token_request_form(std::string_view client_id, std::string_view client_secret);

// iFood's token answer ({"accessToken", "expiresIn" in seconds}) received at `now_ms`. The token
// is renewed `margin` before it expires, or halfway through a life shorter than twice the margin.
// Nothing for an answer without a token or a positive lifetime.
std::optional<AccessToken> read_token_reply(std::string_view body, std::int64_t now_ms,
                                            std::chrono::milliseconds margin);

bool needs_renewal(const std::optional<AccessToken>& token, std::int64_t now_ms);

// Percent-encoding of one form value or path segment (RFC 3986 unreserved characters kept).
std::string percent_encode(std::string_view text);

}  // namespace zumbra::marketplace::ifood
