/*
 * Decides whether a socket's CONNECT auth object admits a console. It needs a non-empty token
 * string that verifies as an access token, then a user still found in the token's store and a
 * session still active. The same account check, still_allowed, can be asked again later for a
 * console already connected.
 */
#include "realtime/socket_auth.h"

#include "auth/jwt.h"
#include "auth/refresh_tokens.h"
#include "users/user_repository.h"

namespace zumbra::realtime {

AuthOutcome SocketAuthenticator::authenticate(const nlohmann::json& auth,
                                              std::int64_t now_seconds) const {
  // find is only called on an object, so for any other JSON the token counts as absent.
  const auto token = auth.is_object() ? auth.find("token") : auth.end();
  if (!auth.is_object() || token == auth.end() || !token->is_string() ||
      token->get_ref<const std::string&>().empty()) {
    return AuthRefusal{"Entre na sua conta para receber as atualizações."};
  }
  const auto check =
      auth::verify_access_token(token->get_ref<const std::string&>(), signing_key_, now_seconds);
  const auto* claims = std::get_if<auth::AccessClaims>(&check);
  if (claims == nullptr) return AuthRefusal{"Sessão expirada. Entre novamente."};
  Member member{claims->user_id, claims->store_id, claims->expires_at, claims->session_id};
  // A removed account or an ended sign-in is refused at once, as the API does.
  if (!still_allowed(member, now_seconds * 1000)) {
    return AuthRefusal{"Sessão expirada. Entre novamente."};
  }
  return member;
}

bool SocketAuthenticator::still_allowed(const Member& member, std::int64_t now_ms) const {
  return users_.find_in_store(member.user_id, member.store_id).has_value() &&
         sign_ins_.session_active(member.session_id, member.user_id, now_ms);
}

}  // namespace zumbra::realtime
