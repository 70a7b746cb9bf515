#include "auth/bearer.h"

#include "auth/jwt.h"
#include "auth/refresh_tokens.h"
#include "common/clock.h"
#include "http/api_error.h"
#include "users/user_repository.h"

namespace zumbra::auth {

Caller Authenticator::require(const http::HttpRequest& request) const {
  const std::string* header = request.header("authorization");
  constexpr std::string_view kScheme = "Bearer ";
  if (header == nullptr || header->size() <= kScheme.size() ||
      std::string_view(*header).substr(0, kScheme.size()) != kScheme) {
    throw http::unauthenticated_error();
  }
  const std::int64_t now_ms = now_epoch_ms();
  const auto check = verify_access_token(std::string_view(*header).substr(kScheme.size()),
                                         signing_key_, now_ms / 1000);
  const auto* claims = std::get_if<AccessClaims>(&check);
  if (claims == nullptr) throw http::unauthenticated_error();

  // The role is read afresh: a demoted, deactivated or removed account loses
  // access at once instead of when its token runs out.
  const auto user = users_.find_in_store(claims->user_id, claims->store_id);
  if (!user) throw http::unauthenticated_error();
  // So is a sign-in that ended: its tokens stop at the next request.
  if (!sign_ins_.session_active(claims->session_id, user->id, now_ms)) {
    throw http::unauthenticated_error();
  }
  return {user->id, user->store_id, user->role};
}

}  // namespace zumbra::auth
