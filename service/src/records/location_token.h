#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "money/distance.h"

namespace zumbra::records {

// A located point handed out by the service's own address check and taken back when an order is
// entered; the MAC stops a client from placing an order at a point the service never located.
std::string issue_location_token(money::Point point, std::string_view key);
std::optional<money::Point> read_location_token(std::string_view token, std::string_view key);

// The token key is derived from the service's signing key, never the key itself.
std::string location_token_key(std::string_view signing_key);

}  // namespace zumbra::records
