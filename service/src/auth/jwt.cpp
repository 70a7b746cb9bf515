/*
 * Builds and checks compact access tokens signed with HS256. encode_access_token serializes a
 * fixed header and the claims as base64url JSON and signs the two parts with HMAC-SHA256 through
 * signature_of. verify_access_token undoes this in a fixed order: shape, decoding, algorithm,
 * signature, claims, lifetime. It returns the first rejection it meets, so the payload is
 * interpreted only after its signature matches the key.
 */
#include "auth/jwt.h"

#include <nlohmann/json.hpp>

#include "auth/crypto.h"

namespace zumbra::auth {
namespace {

using nlohmann::json;

// The signature covers the exact "header.payload" text, so verification must sign the token's own
// bytes, not a re-serialized form.
std::string signature_of(std::string_view signing_input, std::string_view key) {
  return base64url_encode(hmac_sha256(key, signing_input));
}

}  // namespace

std::string encode_access_token(const AccessClaims& claims, std::string_view key) {
  const json header = {{"alg", "HS256"}, {"typ", "JWT"}};
  const json payload = {{"sub", claims.user_id},
                        {"storeId", claims.store_id},
                        {"role", std::string(role_name(claims.role))},
                        {"iat", claims.issued_at},
                        {"exp", claims.expires_at},
                        {"sid", claims.session_id}};
  std::string signing_input =
      base64url_encode(header.dump()) + "." + base64url_encode(payload.dump());
  const std::string signature = signature_of(signing_input, key);
  return signing_input + "." + signature;
}

TokenCheck verify_access_token(std::string_view token, std::string_view key,
                               std::int64_t now_seconds) {
  // Exactly two dots are required: one dot, or three or more, is malformed.
  const auto first_dot = token.find('.');
  if (first_dot == std::string_view::npos) return TokenRejection::kMalformed;
  const auto second_dot = token.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos || token.find('.', second_dot + 1) != token.npos) {
    return TokenRejection::kMalformed;
  }
  const auto header_text = base64url_decode(token.substr(0, first_dot));
  const auto payload_text =
      base64url_decode(token.substr(first_dot + 1, second_dot - first_dot - 1));
  if (!header_text || !payload_text) return TokenRejection::kMalformed;

  // The algorithm is fixed here, never taken from the token: "none" or any
  // other value is refused before the signature is even looked at.
  const json header = json::parse(*header_text, nullptr, false);
  // Parsing with exceptions off yields a discarded value for bad JSON, and that value is not an
  // object, so bad text ends here instead of throwing.
  if (!header.is_object()) return TokenRejection::kMalformed;
  const auto alg = header.find("alg");
  if (alg == header.end() || *alg != "HS256") return TokenRejection::kBadAlgorithm;

  // Signs the first two segments as received; constant_time_equals keeps the comparison time
  // independent of where the signatures differ.
  const std::string expected = signature_of(token.substr(0, second_dot), key);
  if (!constant_time_equals(expected, token.substr(second_dot + 1))) {
    return TokenRejection::kBadSignature;
  }

  const json payload = json::parse(*payload_text, nullptr, false);
  if (!payload.is_object()) return TokenRejection::kBadClaims;
  const auto sub = payload.find("sub");
  const auto store = payload.find("storeId");
  const auto role = payload.find("role");
  const auto iat = payload.find("iat");
  const auto exp = payload.find("exp");
  const auto sid = payload.find("sid");
  // Every claim must be present with its type: strings for sub, storeId, role and sid, and
  // integers for iat and exp. An empty sid is refused too.
  if (sub == payload.end() || !sub->is_string() || store == payload.end() || !store->is_string() ||
      role == payload.end() || !role->is_string() || iat == payload.end() ||
      !iat->is_number_integer() || exp == payload.end() || !exp->is_number_integer() ||
      sid == payload.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
    return TokenRejection::kBadClaims;
  }
  // An unknown role name is a claims error even when the signature is good.
  const auto parsed_role = parse_role(role->get<std::string>());
  if (!parsed_role) return TokenRejection::kBadClaims;

  AccessClaims claims{sub->get<std::string>(),  store->get<std::string>(), *parsed_role,
                      iat->get<std::int64_t>(), exp->get<std::int64_t>(),  sid->get<std::string>()};
  // exp is exclusive: a token with exp 1,000 is already expired at now_seconds 1,000. iat is
  // carried but never compared to now.
  if (now_seconds >= claims.expires_at) return TokenRejection::kExpired;
  return claims;
}

}  // namespace zumbra::auth
