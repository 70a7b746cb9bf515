#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Engine.IO (protocol 4) packets: one type digit followed by text data.
namespace zumbra::realtime {

enum class EngineType : char {
  kOpen = '0',
  kClose = '1',
  kPing = '2',
  kPong = '3',
  kMessage = '4',
  kUpgrade = '5',
  kNoop = '6',
};

struct EnginePacket {
  EngineType type = EngineType::kNoop;
  std::string data;

  bool operator==(const EnginePacket&) const = default;
};

// Packets separated by this byte make one long-polling payload.
inline constexpr char kRecordSeparator = '\x1e';

std::string encode_engine_packet(EngineType type, std::string_view data = {});

// Nothing for an empty text, an unknown type or a binary (base64) packet: this
// channel only ever carries text.
std::optional<EnginePacket> decode_engine_packet(std::string_view text);

// Every packet of a polling payload, or nothing when any of them is malformed.
std::optional<std::vector<EnginePacket>> decode_polling_payload(std::string_view body);

std::string encode_polling_payload(const std::vector<std::string>& encoded_packets);

}  // namespace zumbra::realtime
