/*
 * Reads what a request to the channel path asks for from its query string, and builds the refusal
 * bodies and the open packet data. read_channel_query relies on query_value, a plain scanner over
 * "&"-separated pairs. Refusal bodies pair the numeric code with a Portuguese message.
 */
#include "realtime/handshake.h"

#include <nlohmann/json.hpp>

namespace zumbra::realtime {
namespace {

std::string_view refusal_message(RefusalCode code) {
  switch (code) {
    case RefusalCode::kUnknownTransport:
      return "Transporte desconhecido.";
    case RefusalCode::kUnknownSession:
      return "Sessão desconhecida ou encerrada.";
    case RefusalCode::kBadHandshakeMethod:
      return "Método não aceito para iniciar a sessão.";
    case RefusalCode::kBadRequest:
      return "Requisição inválida.";
    case RefusalCode::kForbidden:
      return "Conexão recusada.";
    case RefusalCode::kUnsupportedProtocolVersion:
      return "Versão do protocolo não suportada.";
  }
  // Reached only for a value outside the enum.
  return "Requisição inválida.";
}

// The value of `name` in "a=1&b=2", if present (the values used here are never
// percent-encoded: digits, transport names and hex ids).
std::optional<std::string_view> query_value(std::string_view query, std::string_view name) {
  // The first pair whose key matches wins, and a key without '=' yields an empty value. For
  // "EIO=4&transport=polling" and "transport", the pair "EIO=4" fails, start moves to 6, and
  // "polling" is returned. Looping while start <= size also checks a trailing empty pair.
  std::size_t start = 0;
  while (start <= query.size()) {
    const auto amp = std::min(query.find('&', start), query.size());
    const std::string_view pair = query.substr(start, amp - start);
    const auto equals = pair.find('=');
    if (pair.substr(0, equals) == name) {
      return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    }
    start = amp + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string Refusal::body() const {
  return nlohmann::json{{"code", static_cast<int>(code)}, {"message", refusal_message(code)}}
      .dump();
}

QueryCheck read_channel_query(std::string_view query_string, ChannelQuery& query) {
  // A missing EIO gives nullopt, which differs from "4" and is refused.
  if (query_value(query_string, "EIO") != "4") {
    return Refusal{RefusalCode::kUnsupportedProtocolVersion};
  }
  const auto transport = query_value(query_string, "transport");
  if (transport == "polling") {
    query.transport = Transport::kPolling;
  } else if (transport == "websocket") {
    query.transport = Transport::kWebSocket;
  } else {
    return Refusal{RefusalCode::kUnknownTransport};
  }
  // A missing sid becomes empty, which asks for a new session.
  query.sid = std::string(query_value(query_string, "sid").value_or(""));
  return std::nullopt;
}

// Counts are milliseconds. can_upgrade is true only for a polling handshake.
std::string open_packet_data(std::string_view sid, bool can_upgrade,
                             const RealtimeSettings& settings) {
  nlohmann::json upgrades = nlohmann::json::array();
  if (can_upgrade) upgrades.push_back("websocket");
  return nlohmann::json{{"sid", sid},
                        {"upgrades", upgrades},
                        {"pingInterval", settings.ping_interval.count()},
                        {"pingTimeout", settings.ping_timeout.count()},
                        {"maxPayload", settings.max_payload}}
      .dump();
}

}  // namespace zumbra::realtime
