/*
 * Reads the iFood integration settings from a lookup of named values and checks them. Any bad
 * value throws std::invalid_argument naming the variable. base_url_problem validates the base
 * address, using host_of and is_loopback so that plain http is allowed only toward this machine.
 * Values that are unset or empty keep the defaults of IfoodSettings.
 */
#include "marketplace/ifood/ifood_settings.h"

#include <charconv>
#include <stdexcept>

namespace zumbra::marketplace::ifood {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The host part of an authority ("host", "host:port", "[::1]:port").
std::string_view host_of(std::string_view authority) {
  // A bracketed IPv6 host keeps its brackets, so "[::1]:8080" gives "[::1]". An unclosed bracket
  // gives an empty host, which is reported as missing.
  if (starts_with(authority, "[")) {
    const auto close = authority.find(']');
    return close == std::string_view::npos ? std::string_view() : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

bool is_loopback(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

std::optional<std::string> base_url_problem(std::string_view url) {
  bool secure = false;
  if (starts_with(url, "https://")) {
    secure = true;
    url.remove_prefix(8);
  } else if (starts_with(url, "http://")) {
    url.remove_prefix(7);
  } else {
    return "the iFood API address must start with https://";
  }
  const std::string_view authority = url.substr(0, url.find('/'));
  // An @ anywhere in the authority means a user part, which is refused.
  if (authority.find('@') != std::string_view::npos) {
    return "the iFood API address must not carry a user name or password";
  }
  const std::string_view host = host_of(authority);
  if (host.empty()) return "the iFood API address has no host";
  if (!secure && !is_loopback(host)) {
    return "plain http is allowed only to this machine; use https for iFood";
  }
  // The search covers the whole rest of the address, path included, so any query, fragment or
  // whitespace is refused.
  if (url.find_first_of("?# \t\r\n") != std::string_view::npos) {
    return "the iFood API address must be a plain base address";
  }
  return std::nullopt;
}

IfoodSettings ifood_settings_from(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
  IfoodSettings settings;
  // Trailing slashes are stripped before both the check and the store, so a base address that ends
  // in one or more slashes is kept without them.
  if (auto url = lookup("ZUMBRA_IFOOD_BASE_URL"); url && !url->empty()) {
    while (!url->empty() && url->back() == '/') url->pop_back();
    if (auto problem = base_url_problem(*url)) {
      throw std::invalid_argument("ZUMBRA_IFOOD_BASE_URL: " + *problem);
    }
    settings.base_url = *url;
  }
  settings.client_id = lookup("ZUMBRA_IFOOD_CLIENT_ID").value_or("");
  settings.client_secret = lookup("ZUMBRA_IFOOD_CLIENT_SECRET").value_or("");
  // Setting only one of the two is refused, while leaving both empty is allowed.
  if (settings.client_id.empty() != settings.client_secret.empty()) {
    throw std::invalid_argument(
        "ZUMBRA_IFOOD_CLIENT_ID and ZUMBRA_IFOOD_CLIENT_SECRET must be set together");
  }
  if (auto text = lookup("ZUMBRA_IFOOD_TIMEOUT_MS"); text && !text->empty()) {
    int ms = 0;
    // from_chars must consume the whole text. So "5000" gives five seconds, while "5s" throws for
    // its leftover text and "-5" throws for being below the range; a number too large for int also
    // throws.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), ms);
    if (error != std::errc() || end != text->data() + text->size() || ms < 100 || ms > 120'000) {
      throw std::invalid_argument("ZUMBRA_IFOOD_TIMEOUT_MS must be 100 to 120000");
    }
    settings.request_timeout = std::chrono::milliseconds(ms);
  }
  return settings;
}

}  // namespace zumbra::marketplace::ifood
