/*
 * Tests the real-time codecs as pure functions: Engine.IO packets and polling payloads, the
 * Socket.IO packets they carry, the handshake query and open packet, refusals, and the
 * "store:event" relay payload. Every decoder returns an empty optional for malformed input instead
 * of a partial result. Round trips show that encoders and decoders agree. Socket.IO text rides
 * inside an Engine.IO message, so "40…" decodes to a message whose data "0…" is a Socket.IO
 * connect.
 */
#include <gtest/gtest.h>

#include "realtime/engine_packet.h"
#include "realtime/handshake.h"
#include "realtime/relay_payload.h"
#include "realtime/socket_packet.h"

namespace zumbra::realtime {
namespace {

using nlohmann::json;

TEST(EnginePacketTest, DecodesEachTypeAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::optional<EnginePacket> expected;
  };
  // The first character must be a type digit from 0 to 6, and the rest is kept as data. Empty
  // text, 7, the binary "b" form and a non-digit start are refused.
  const std::vector<Case> cases = {
      {"0{\"sid\":\"x\"}", EnginePacket{EngineType::kOpen, "{\"sid\":\"x\"}"}},
      {"1", EnginePacket{EngineType::kClose, ""}},
      {"2", EnginePacket{EngineType::kPing, ""}},
      {"2probe", EnginePacket{EngineType::kPing, "probe"}},
      {"3probe", EnginePacket{EngineType::kPong, "probe"}},
      {"40{\"token\":\"t\"}", EnginePacket{EngineType::kMessage, "0{\"token\":\"t\"}"}},
      {"5", EnginePacket{EngineType::kUpgrade, ""}},
      {"6", EnginePacket{EngineType::kNoop, ""}},
      {"", std::nullopt},
      {"7", std::nullopt},
      {"bAQID", std::nullopt},  // binary (base64) is never used here
      {"x4", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_engine_packet(c.text), c.expected) << c.text;
  }
}

TEST(EnginePacketTest, PollingPayloadRoundTrips) {
  const std::vector<std::string> encoded = {
      encode_engine_packet(EngineType::kPing),
      encode_engine_packet(EngineType::kMessage, "2[\"new_order\"]"),
      encode_engine_packet(EngineType::kNoop),
  };
  // Packets are joined by the 0x1E separator with none at the end. The literal is split because
  // "\x1e4" would be read as a single longer hex escape.
  const std::string body = encode_polling_payload(encoded);
  EXPECT_EQ(body,
            "2\x1e"
            "42[\"new_order\"]\x1e"
            "6");
  const auto decoded = decode_polling_payload(body);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 3u);
  // The message keeps its Socket.IO text "2[…]" as data, undecoded.
  EXPECT_EQ((*decoded)[1], (EnginePacket{EngineType::kMessage, "2[\"new_order\"]"}));
}

TEST(EnginePacketTest, PollingPayloadWithAnyBadPacketIsRefused) {
  // One bad packet refuses the whole body: an empty body, an empty packet before or after a
  // separator, a doubled separator, or the unknown type 9.
  for (const std::string body : {"", "\x1e", "3\x1e",
                                 "\x1e"
                                 "3",
                                 "3\x1e\x1e"
                                 "3",
                                 "3\x1e"
                                 "9"}) {
    EXPECT_FALSE(decode_polling_payload(body)) << body;
  }
}

TEST(SocketPacketTest, DecodesWhatClientsSend) {
  const auto connect = decode_socket_packet("0{\"token\":\"abc\"}");
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect->type, SocketType::kConnect);
  // With no namespace in the text it defaults to "/".
  EXPECT_EQ(connect->nsp, "/");
  EXPECT_EQ(connect->data, json({{"token", "abc"}}));

  const auto bare = decode_socket_packet("0");
  ASSERT_TRUE(bare);
  // A connect with nothing after the type has null data, not an empty object.
  EXPECT_TRUE(bare->data.is_null());

  // A namespace starts with "/" and ends at the first comma.
  const auto other = decode_socket_packet("0/admin,{\"token\":\"abc\"}");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->nsp, "/admin");

  // The digits between the namespace's comma and the "[" are the ack id, here 12.
  const auto event = decode_socket_packet("2/chat,12[\"hello\",1]");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, SocketType::kEvent);
  EXPECT_EQ(event->nsp, "/chat");
  EXPECT_EQ(event->ack_id, 12u);
  EXPECT_EQ(event->data, json::array({"hello", 1}));

  const auto disconnect = decode_socket_packet("1");
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(disconnect->type, SocketType::kDisconnect);
}

TEST(SocketPacketTest, RefusesMalformedOrMisshapenPackets) {
  // Each packet type has its own data shape; anything else, including a 16-digit ack id, is
  // refused rather than coerced.
  for (const std::string text : {
           "",
           "5",                         // binary event
           "6",                         // binary ack
           "9",                         // unknown type
           "0[1,2]",                    // connect data must be an object
           "0\"token\"",                // idem
           "0{\"token\":",              // broken JSON
           "1{\"a\":1}",                // disconnect carries nothing
           "2",                         // event without name
           "2[]",                       // idem
           "2[1]",                      // name must be a string
           "21234567890123456[\"x\"]",  // ack id too long
           "3{}",                       // ack data must be an array
       }) {
    EXPECT_FALSE(decode_socket_packet(text)) << text;
  }
  // A 300-character namespace is refused, so namespace length is capped below that.
  EXPECT_FALSE(decode_socket_packet("0/" + std::string(300, 'n') + ",{}"));
}

TEST(SocketPacketTest, EncodesWhatTheServerSends) {
  EXPECT_EQ(encode_connect_accepted("abc"), "0{\"sid\":\"abc\"}");
  // A refusal is type 4 with a message object.
  EXPECT_EQ(encode_connect_refused("/", "Sessão expirada. Entre novamente."),
            "4{\"message\":\"Sessão expirada. Entre novamente.\"}");
  // The namespace is written out only when it isn't "/".
  EXPECT_EQ(encode_connect_refused("/admin", "x"), "4/admin,{\"message\":\"x\"}");
  EXPECT_EQ(encode_event("shift_changed"), "2[\"shift_changed\"]");
  EXPECT_EQ(encode_disconnect(), "1");
}

TEST(HandshakeTest, ReadsProtocolTransportAndSession) {
  struct Case {
    std::string query;
    std::optional<RefusalCode> refusal;
    Transport transport;
    std::string sid;
  };
  // Parameter order doesn't matter, and a missing sid reads as empty. A missing or wrong EIO is
  // refused first: the empty query gets the version refusal, not the transport one.
  const std::vector<Case> cases = {
      {"EIO=4&transport=polling&t=abc", std::nullopt, Transport::kPolling, ""},
      {"EIO=4&transport=websocket&sid=s1", std::nullopt, Transport::kWebSocket, "s1"},
      {"transport=polling&sid=s2&EIO=4", std::nullopt, Transport::kPolling, "s2"},
      {"EIO=3&transport=polling", RefusalCode::kUnsupportedProtocolVersion, {}, ""},
      {"transport=polling", RefusalCode::kUnsupportedProtocolVersion, {}, ""},
      {"EIO=4&transport=webtransport", RefusalCode::kUnknownTransport, {}, ""},
      {"EIO=4", RefusalCode::kUnknownTransport, {}, ""},
      {"", RefusalCode::kUnsupportedProtocolVersion, {}, ""},
  };
  for (const auto& c : cases) {
    ChannelQuery query;
    const auto refusal = read_channel_query(c.query, query);
    if (c.refusal) {
      ASSERT_TRUE(refusal) << c.query;
      EXPECT_EQ(refusal->code, *c.refusal) << c.query;
    } else {
      ASSERT_FALSE(refusal) << c.query;
      EXPECT_EQ(query.transport, c.transport) << c.query;
      EXPECT_EQ(query.sid, c.sid) << c.query;
    }
  }
}

TEST(HandshakeTest, OpenPacketAnnouncesSettingsAndUpgrade) {
  RealtimeSettings settings;
  settings.ping_interval = std::chrono::milliseconds(300);
  settings.ping_timeout = std::chrono::milliseconds(200);
  settings.max_payload = 5000;
  // The durations are sent as milliseconds, and maxPayload is passed through unchanged.
  EXPECT_EQ(json::parse(open_packet_data("s", true, settings)), json({{"sid", "s"},
                                                                      {"upgrades", {"websocket"}},
                                                                      {"pingInterval", 300},
                                                                      {"pingTimeout", 200},
                                                                      {"maxPayload", 5000}}));
  // When the second argument is false, upgrades is an empty array rather than absent.
  EXPECT_EQ(json::parse(open_packet_data("s", false, settings))["upgrades"], json::array());
}

TEST(HandshakeTest, RefusalsUseTheProtocolStatusAndBody) {
  // Each refusal maps to an HTTP status, and its body carries the protocol's numeric code.
  EXPECT_EQ(Refusal{RefusalCode::kUnknownSession}.status(), 400);
  EXPECT_EQ(Refusal{RefusalCode::kForbidden}.status(), 403);
  EXPECT_EQ(json::parse(Refusal{RefusalCode::kUnknownSession}.body())["code"], 1);
}

TEST(RelayPayloadTest, RoundTripsEveryEventAndRefusesNoise) {
  for (const Event event :
       {Event::DashboardUpdated, Event::NewOrder, Event::HeldUpdated, Event::ShiftChanged}) {
    const std::string payload = encode_relay_payload("store1", event);
    EXPECT_EQ(decode_relay_payload(payload), (RelayedEvent{"store1", event})) << payload;
  }
  // The payload is the store id, a colon, then the event's wire name.
  EXPECT_EQ(encode_relay_payload("s", Event::NewOrder), "s:new_order");
  // Refused: an empty store, a missing colon, an empty event, or an event name that isn't known.
  for (const std::string bad : {"", ":new_order", "store", "store:", "store:order_eaten"}) {
    EXPECT_FALSE(decode_relay_payload(bad)) << bad;
  }
}

}  // namespace
}  // namespace zumbra::realtime
