/*
 * Tests the access-token codec: encode_access_token turns AccessClaims into a three-part
 * dot-separated token, and verify_access_token checks a token against a key and a caller-supplied
 * clock, returning a variant that holds either the claims or a TokenRejection. The helpers split
 * tokens into their parts and forge tokens with chosen headers and payloads, signed with
 * hmac_sha256 over "header.payload", so that each bad case trips exactly one check. The base64url
 * codec and constant_time_equals are tested on their own as well.
 */
#include "auth/jwt.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auth/crypto.h"

namespace zumbra::auth {
namespace {

// Shared by every test; the "signed with another key" case appends one character to it, so the two
// keys differ only in length and last byte.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// Issued at 1000 and expiring at 1900, so a check at 1500 falls inside the lifetime and one at
// 1900 is already expired.
AccessClaims sample_claims() {
  return {"user-1", "store-1", Role::kCashier, 1'000, 1'900, "sign-in-1"};
}

// Returns the index-th dot-separated segment; for "a.b.c" and index 1, start becomes 2 and the
// length is 3 - 2 = 1, giving "b". The token must have at least index dots.
std::string part(const std::string& token, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = token.find('.', start) + 1;
  // For the last segment find returns npos, so substr takes everything to the end of the token.
  return token.substr(start, token.find('.', start) - start);
}

TEST(AccessToken, RoundTripsEveryClaim) {
  const std::string token = encode_access_token(sample_claims(), kKey);
  const auto check = verify_access_token(token, kKey, 1'500);
  // get_if yields null when the variant holds a rejection, and the ASSERT then stops the test
  // before the pointer is used.
  const auto* claims = std::get_if<AccessClaims>(&check);
  ASSERT_NE(claims, nullptr);
  EXPECT_EQ(claims->user_id, "user-1");
  EXPECT_EQ(claims->store_id, "store-1");
  EXPECT_EQ(claims->role, Role::kCashier);
  EXPECT_EQ(claims->issued_at, 1'000);
  EXPECT_EQ(claims->expires_at, 1'900);
  EXPECT_EQ(claims->session_id, "sign-in-1");

  // The payload is plain JWT that any reader can decode.
  const auto payload = nlohmann::json::parse(*base64url_decode(part(token, 1)));
  // The wire names differ from the struct fields: the user id travels as "sub" and the role as its
  // upper-case name.
  EXPECT_EQ(payload.at("sub"), "user-1");
  EXPECT_EQ(payload.at("storeId"), "store-1");
  EXPECT_EQ(payload.at("role"), "CASHIER");
  const auto header = nlohmann::json::parse(*base64url_decode(part(token, 0)));
  EXPECT_EQ(header.at("alg"), "HS256");
}

// Keeps the original header and signature but replaces the payload, so the signature no longer
// covers what it is attached to.
std::string with_payload(const std::string& token, const nlohmann::json& payload) {
  return part(token, 0) + "." + base64url_encode(payload.dump()) + "." + part(token, 2);
}

// Produces a correctly signed token for any header and payload, letting cases get past the
// signature check and reach the algorithm and claim checks.
std::string signed_with(const nlohmann::json& header, const nlohmann::json& payload,
                        const std::string& key) {
  const std::string input =
      base64url_encode(header.dump()) + "." + base64url_encode(payload.dump());
  // The MAC is taken over the encoded "header.payload" text, the same input a verifier has to
  // recompute.
  return input + "." + base64url_encode(hmac_sha256(key, input));
}

TEST(AccessToken, RefusesEveryKindOfBadToken) {
  const std::string good = encode_access_token(sample_claims(), kKey);
  // Has no "sid", which the "no sign-in id" case shows is a claim error; the "alg none" and HS512
  // cases still expect kBadAlgorithm, so a wrong algorithm is reported ahead of bad claims.
  const nlohmann::json payload = {
      {"sub", "user-1"}, {"storeId", "store-1"}, {"role", "OWNER"}, {"iat", 1'000}, {"exp", 1'900}};
  const nlohmann::json hs256 = {{"alg", "HS256"}, {"typ", "JWT"}};
  struct Case {
    std::string name;
    std::string token;
    std::int64_t now;
    TokenRejection expected;
  };
  // The "alg none" token ends in a dot with an empty signature, so it still has three parts and is
  // not rejected as malformed. The "exact second" case shows a token is valid only while now is
  // strictly before exp.
  const std::vector<Case> cases = {
      {"empty", "", 1'500, TokenRejection::kMalformed},
      {"two parts", part(good, 0) + "." + part(good, 1), 1'500, TokenRejection::kMalformed},
      {"four parts", good + ".x", 1'500, TokenRejection::kMalformed},
      {"not base64url", "***." + part(good, 1) + "." + part(good, 2), 1'500,
       TokenRejection::kMalformed},
      {"payload swapped for a different role",
       with_payload(good, {{"sub", "user-1"},
                           {"storeId", "store-1"},
                           {"role", "OWNER"},
                           {"iat", 1'000},
                           {"exp", 1'900}}),
       1'500, TokenRejection::kBadSignature},
      {"signed with another key", encode_access_token(sample_claims(), kKey + "x"), 1'500,
       TokenRejection::kBadSignature},
      {"alg none",
       base64url_encode(nlohmann::json{{"alg", "none"}}.dump()) + "." +
           base64url_encode(payload.dump()) + ".",
       1'500, TokenRejection::kBadAlgorithm},
      {"alg HS512", signed_with({{"alg", "HS512"}}, payload, kKey), 1'500,
       TokenRejection::kBadAlgorithm},
      {"unknown role",
       signed_with(hs256,
                   {{"sub", "u"}, {"storeId", "s"}, {"role", "CHEF"}, {"iat", 1}, {"exp", 9'999}},
                   kKey),
       1'500, TokenRejection::kBadClaims},
      {"numeric subject",
       signed_with(hs256,
                   {{"sub", 7}, {"storeId", "s"}, {"role", "OWNER"}, {"iat", 1}, {"exp", 9'999}},
                   kKey),
       1'500, TokenRejection::kBadClaims},
      {"no sign-in id",
       signed_with(hs256,
                   {{"sub", "u"}, {"storeId", "s"}, {"role", "OWNER"}, {"iat", 1}, {"exp", 9'999}},
                   kKey),
       1'500, TokenRejection::kBadClaims},
      {"empty sign-in id",
       signed_with(hs256,
                   {{"sub", "u"},
                    {"storeId", "s"},
                    {"role", "OWNER"},
                    {"iat", 1},
                    {"exp", 9'999},
                    {"sid", ""}},
                   kKey),
       1'500, TokenRejection::kBadClaims},
      {"no expiry",
       signed_with(hs256, {{"sub", "u"}, {"storeId", "s"}, {"role", "OWNER"}, {"iat", 1}}, kKey),
       1'500, TokenRejection::kBadClaims},
      {"expired at the exact second", good, 1'900, TokenRejection::kExpired},
      {"long expired", good, 100'000, TokenRejection::kExpired},
  };
  for (const Case& c : cases) {
    const auto check = verify_access_token(c.token, kKey, c.now);
    const auto* rejection = std::get_if<TokenRejection>(&check);
    // ASSERT ends the loop at the first case that yields claims instead of a rejection; the
    // streamed name says which one.
    ASSERT_NE(rejection, nullptr) << c.name;
    EXPECT_EQ(*rejection, c.expected) << c.name;
  }
}

TEST(Base64Url, DecodesOnlyWhatItEncodes) {
  // Lengths 0 to 4 cover every input length remainder modulo 3, and the last value adds bytes
  // above 0x7f.
  for (const std::string text : {"", "f", "fo", "foo", "foob", "\xff\xfe\x00?"}) {
    EXPECT_EQ(base64url_decode(base64url_encode(text)), text);
  }
  // The unpadded form decodes; the next lines reject padding, the plain-base64 alphabet and
  // embedded spaces.
  EXPECT_EQ(base64url_decode("Zm9v"), "foo");
  EXPECT_EQ(base64url_decode("Zm9v="), std::nullopt);  // padding is not part of the URL form
  EXPECT_EQ(base64url_decode("Zm+v"), std::nullopt);   // "+" belongs to plain base64
  EXPECT_EQ(base64url_decode("Zm9v Zm9v"), std::nullopt);
}

// Both the differing-last-byte case and the differing-length case must compare unequal, and two
// empty values must compare equal.
TEST(ConstantTimeEquals, ComparesWholeValues) {
  EXPECT_TRUE(constant_time_equals("abc", "abc"));
  EXPECT_TRUE(constant_time_equals("", ""));
  EXPECT_FALSE(constant_time_equals("abc", "abd"));
  EXPECT_FALSE(constant_time_equals("abc", "abcd"));
}

}  // namespace
}  // namespace zumbra::auth
