/*
 * Encodes and decodes packets as a single type character followed by their data, and joins or
 * splits polling payloads on kRecordSeparator. Decoding a payload fails as a whole if any piece is
 * empty or has a type outside '0' to '6'.
 */
#include "realtime/engine_packet.h"

namespace zumbra::realtime {

std::string encode_engine_packet(EngineType type, std::string_view data) {
  std::string out;
  out.reserve(1 + data.size());
  out.push_back(static_cast<char>(type));
  out.append(data);
  return out;
}

std::optional<EnginePacket> decode_engine_packet(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char type = text.front();
  // For example, '4hello' decodes to type '4' with data 'hello', while '7x' is refused.
  if (type < '0' || type > '6') return std::nullopt;
  return EnginePacket{static_cast<EngineType>(type), std::string(text.substr(1))};
}

std::optional<std::vector<EnginePacket>> decode_polling_payload(std::string_view body) {
  std::vector<EnginePacket> packets;
  std::size_t start = 0;
  while (true) {
    // With no separator left, end is npos and substr takes the rest. An empty body or a trailing
    // separator produces an empty piece, which fails.
    const auto end = body.find(kRecordSeparator, start);
    auto packet = decode_engine_packet(body.substr(start, end - start));
    if (!packet) return std::nullopt;
    packets.push_back(std::move(*packet));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return packets;
}

std::string encode_polling_payload(const std::vector<std::string>& encoded_packets) {
  std::string out;
  for (const auto& packet : encoded_packets) {
    // Separators go only between packets, never before the first or after the last.
    if (!out.empty()) out.push_back(kRecordSeparator);
    out.append(packet);
  }
  return out;
}

}  // namespace zumbra::realtime
