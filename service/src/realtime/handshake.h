#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "realtime/realtime_settings.h"

// What a request to the channel's path asks for, read from its query string,
// and the answers that refuse it.
namespace zumbra::realtime {

enum class Transport { kPolling, kWebSocket };

struct ChannelQuery {
  Transport transport = Transport::kPolling;
  std::string sid;  // empty for a new session
};

// The protocol's own refusal codes, sent as {"code", "message"} with status 400
// (403 for kForbidden).
enum class RefusalCode {
  kUnknownTransport = 0,
  kUnknownSession = 1,
  kBadHandshakeMethod = 2,
  kBadRequest = 3,
  kForbidden = 4,
  kUnsupportedProtocolVersion = 5,
};

struct Refusal {
  RefusalCode code;
  int status() const { return code == RefusalCode::kForbidden ? 403 : 400; }
  std::string body() const;
};

using QueryCheck = std::optional<Refusal>;

// Checks EIO=4 and the transport name; fills `query` when acceptable.
QueryCheck read_channel_query(std::string_view query_string, ChannelQuery& query);

// The data of the open packet that starts every session.
std::string open_packet_data(std::string_view sid, bool can_upgrade,
                             const RealtimeSettings& settings);

}  // namespace zumbra::realtime
