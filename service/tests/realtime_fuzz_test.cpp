/*
 * Feeds twenty thousand randomly mutated copies of a few sample realtime packets to four decoders:
 * engine packets, polling payloads, socket packets and relay payloads. Whatever a decoder accepts
 * must encode back to exactly the input bytes, or, for socket packets, carry a namespace starting
 * with '/'. Each iteration picks the next seed, applies one to four random edits from mutate, and
 * tries every decoder on the result. The fixed generator seed makes every run replay the same
 * inputs, so a failure reproduces.
 */
#include <gtest/gtest.h>

#include <random>

#include "realtime/engine_packet.h"
#include "realtime/relay_payload.h"
#include "realtime/socket_packet.h"

// Random mutations of well-formed packets fed to every decoder: none may
// crash, hang or accept a packet that does not survive its own re-encoding.
namespace zumbra::realtime {
namespace {

constexpr int kIterations = 20000;

const std::vector<std::string>& seeds() {
  // The three adjacent literals after the "4{...}" seed concatenate into a single seed of
  // \x1e-separated packets. That leaves ten seeds, and round-robin picking mutates each one 2000
  // times.
  static const std::vector<std::string> list = {
      "0{\"token\":\"eyJhbGciOiJIUzI1NiJ9.e30.sig\"}",
      "0/admin,{\"token\":\"x\"}",
      "1",
      "2[\"dashboard_updated\"]",
      "2/chat,17[\"hello\",{\"a\":[1,2,{\"b\":null}]}]",
      "3[]",
      "4{\"message\":\"x\"}",
      "2\x1e"
      "40\x1e"
      "3",
      "store:new_order",
      "[[[[[[[[[[]]]]]]]]]]",
  };
  return list;
}

// Applies one to four edits at random positions: overwrite, insert or delete one character,
// truncate at the position, or append the tail from the position onward, which doubles that tail.
// Overwrite and delete are skipped on an empty string, and the position is at most size - 1.
std::string mutate(std::string text, std::mt19937& rng) {
  static const std::string alphabet = "0123456789/,[]{}\":\x1e\\abc \x00\xff";
  std::uniform_int_distribution<int> kind(0, 4);
  const int steps = std::uniform_int_distribution<int>(1, 4)(rng);
  for (int i = 0; i < steps; ++i) {
    const std::size_t at =
        text.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
    const char c =
        alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    switch (kind(rng)) {
      case 0:
        if (!text.empty()) text[at] = c;
        break;
      case 1:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
        break;
      case 2:
        if (!text.empty()) text.erase(at, 1);
        break;
      case 3:
        text.resize(at);
        break;
      default:
        text += text.substr(at);
        break;
    }
  }
  return text;
}

TEST(RealtimeDecoderFuzzTest, MutatedPacketsNeverBreakTheDecoders) {
  std::mt19937 rng(20261215);
  int accepted = 0;
  for (int i = 0; i < kIterations; ++i) {
    const auto& seed = seeds()[static_cast<std::size_t>(i) % seeds().size()];
    const std::string input = mutate(seed, rng);

    if (const auto packet = decode_engine_packet(input)) {
      // Exact equality with the input rejects a decoder that accepts bytes it would re-encode in
      // another form.
      EXPECT_EQ(encode_engine_packet(packet->type, packet->data), input);
    }
    if (const auto payload = decode_polling_payload(input)) {
      std::vector<std::string> encoded;
      for (const auto& packet : *payload) {
        encoded.push_back(encode_engine_packet(packet.type, packet.data));
      }
      EXPECT_EQ(encode_polling_payload(encoded), input);
    }
    if (const auto packet = decode_socket_packet(input)) {
      ++accepted;
      // Even inputs with no namespace segment must decode to a namespace beginning with '/'.
      EXPECT_FALSE(packet->nsp.empty());
      EXPECT_EQ(packet->nsp.front(), '/');
    }
    if (const auto relayed = decode_relay_payload(input)) {
      EXPECT_EQ(encode_relay_payload(relayed->store_id, relayed->event), input);
    }
  }
  // The mutations stay close enough to real packets to reach past the first checks.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace zumbra::realtime
