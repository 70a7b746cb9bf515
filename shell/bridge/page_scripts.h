#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zumbra::bridge {

// The message handler name the page posts to.
inline constexpr const char* kBridgeChannel = "zumbra";

// The bridge entry injected before the page's own script: defines
// window.__ZUMBRA__ = { label, invoke(command, args) -> Promise }, only in the
// top frame of the given origins.
std::string bridge_entry_script(const std::string& window_label,
                                const std::vector<std::string>& origins);

// The script that settles request `id` in the page: resolves with `payload`
// when `ok`, else rejects with it (an error text).
std::string settle_script(std::uint64_t id, bool ok, const nlohmann::json& payload);

// The script that delivers message `index` of a progress channel; `end`
// closes the channel (the page delivers messages in index order).
std::string channel_script(std::uint64_t channel, std::uint64_t index,
                           const nlohmann::json& message, bool end);

}  // namespace zumbra::bridge
