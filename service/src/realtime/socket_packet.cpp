/*
 * Decodes and encodes Socket.IO packet text. Decoding reads the type digit, an optional namespace
 * up to a comma, an optional decimal ack id and an optional JSON body, then checks the body's
 * shape against the type. The encoders build the few packets the server sends.
 */
#include "realtime/socket_packet.h"

namespace zumbra::realtime {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxNamespaceLength = 256;
// At most 15 digits keeps the id below 10^15, well inside uint64, so the accumulation below cannot
// overflow.
constexpr std::size_t kMaxAckDigits = 15;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool data_fits(SocketType type, const json& data) {
  switch (type) {
    case SocketType::kConnect:
      return data.is_null() || data.is_object();
    case SocketType::kDisconnect:
      return data.is_null();
    case SocketType::kEvent:
      // An event needs a non-empty array whose first item is the event name string.
      return data.is_array() && !data.empty() && data.front().is_string();
    case SocketType::kAck:
      return data.is_array();
    case SocketType::kConnectError:
      return data.is_object() || data.is_string();
  }
  return false;
}

std::string namespace_prefix(std::string_view nsp) {
  return nsp == "/" ? std::string() : std::string(nsp) + ",";
}

}  // namespace

std::optional<SocketPacket> decode_socket_packet(std::string_view text) {
  // Binary event and binary ack packets (types 5 and 6) fall outside '0'..'4' and are refused
  // here. The cast works because the enumerators are the digit characters themselves.
  if (text.empty() || text.front() < '0' || text.front() > '4') return std::nullopt;
  SocketPacket packet;
  packet.type = static_cast<SocketType>(text.front());
  std::string_view rest = text.substr(1);

  if (!rest.empty() && rest.front() == '/') {
    const auto comma = rest.find(',');
    const std::string_view nsp = rest.substr(0, comma);
    if (nsp.size() > kMaxNamespaceLength) return std::nullopt;
    packet.nsp = std::string(nsp);
    // Without a comma the whole rest is the namespace: "0/admin" gives nsp "/admin" and no data.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }

  // For example, "212[\"hello\"]" yields an event with ack id 12 and data ["hello"].
  std::size_t digits = 0;
  while (digits < rest.size() && is_digit(rest[digits])) ++digits;
  if (digits > kMaxAckDigits) return std::nullopt;
  if (digits > 0) {
    std::uint64_t id = 0;
    for (std::size_t i = 0; i < digits; ++i)
      id = id * 10 + static_cast<std::uint64_t>(rest[i] - '0');
    packet.ack_id = id;
    rest = rest.substr(digits);
  }

  if (!rest.empty()) {
    // Parsing without exceptions; malformed JSON comes back discarded and the packet is refused.
    packet.data = json::parse(rest, nullptr, false);
    if (packet.data.is_discarded()) return std::nullopt;
  }
  if (!data_fits(packet.type, packet.data)) return std::nullopt;
  return packet;
}

std::string encode_connect_accepted(std::string_view socket_id) {
  return "0" + json{{"sid", socket_id}}.dump();
}

std::string encode_connect_refused(std::string_view nsp, std::string_view message) {
  return "4" + namespace_prefix(nsp) + json{{"message", message}}.dump();
}

std::string encode_event(std::string_view name) {
  return "2" + json::array({name}).dump();
}

std::string encode_disconnect() {
  return "1";
}

}  // namespace zumbra::realtime
