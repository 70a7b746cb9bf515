/*
 * Builds iFood's client-credentials token request and turns its answer into a token with a renewal
 * instant, which needs_renewal then compares with the clock.
 */
#include "marketplace/ifood/access_token.h"

#include <nlohmann/json.hpp>

namespace zumbra::marketplace::ifood {

std::string percent_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      // Each byte outside the unreserved set becomes % and two uppercase hex digits, high nibble
      // first: a space gives %20, and each byte of a multi-byte UTF-8 character is encoded on its
      // own.
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string token_request_form(std::string_view client_id, std::string_view client_secret) {
  return "grantType=client_credentials&clientId=" + percent_encode(client_id) +
         "&clientSecret=" + percent_encode(client_secret);
}

std::optional<AccessToken> read_token_reply(std::string_view body, std::int64_t now_ms,
                                            std::chrono::milliseconds margin) {
  // Parsing with exceptions off gives a discarded value for bad text, which then fails the object
  // check.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto token = json.find("accessToken");
  const auto expires = json.find("expiresIn");
  if (token == json.end() || !token->is_string() || token->get<std::string>().empty()) {
    return std::nullopt;
  }
  if (expires == json.end() || !expires->is_number() || expires->get<double>() <= 0) {
    return std::nullopt;
  }
  const auto life_ms = static_cast<std::int64_t>(expires->get<double>() * 1000);
  const std::int64_t margin_ms = margin.count();
  // With a 60 s margin, expiresIn 3600 gives 3 540 000 ms; expiresIn 100 (100 000 ms, not over 120
  // 000) gives 50 000 ms, half its life.
  const std::int64_t usable_ms = life_ms > 2 * margin_ms ? life_ms - margin_ms : life_ms / 2;
  return AccessToken{token->get<std::string>(), now_ms + usable_ms};
}

bool needs_renewal(const std::optional<AccessToken>& token, std::int64_t now_ms) {
  return !token || now_ms >= token->renew_at_ms;
}

}  // namespace zumbra::marketplace::ifood
