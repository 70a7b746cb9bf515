#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Socket.IO (protocol 5) packets, carried as the data of Engine.IO messages:
// type digit, optional "/namespace,", optional ack id, optional JSON.
namespace zumbra::realtime {

enum class SocketType : char {
  kConnect = '0',
  kDisconnect = '1',
  kEvent = '2',
  kAck = '3',
  kConnectError = '4',
};

struct SocketPacket {
  SocketType type = SocketType::kConnect;
  std::string nsp = "/";
  std::optional<std::uint64_t> ack_id;
  nlohmann::json data;  // null when absent
};

// Nothing when the text is malformed, uses binary attachments, or carries data
// of the wrong shape for its type.
std::optional<SocketPacket> decode_socket_packet(std::string_view text);

// What the server sends on the default namespace.
std::string encode_connect_accepted(std::string_view socket_id);
std::string encode_connect_refused(std::string_view nsp, std::string_view message);
std::string encode_event(std::string_view name);
std::string encode_disconnect();

}  // namespace zumbra::realtime
