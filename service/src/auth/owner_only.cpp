/*
 * Guards owner-only actions: the caller is authenticated, then refused with 403 OWNER_ONLY unless
 * the role is owner. The two-argument require_owner supplies a default refusal text and defers to
 * the three-argument form, which applies require_owner_role.
 */
#include "auth/owner_only.h"

#include "http/api_error.h"

namespace zumbra::auth {

Caller require_owner(const Authenticator& authenticator, const http::HttpRequest& request) {
  return require_owner(authenticator, request,
                       "Somente o proprietário da loja pode fazer esta alteração.");
}

Caller require_owner(const Authenticator& authenticator, const http::HttpRequest& request,
                     const std::string& refusal) {
  // Authentication failures are thrown here, before the role is looked at.
  Caller caller = authenticator.require(request);
  require_owner_role(caller, refusal);
  return caller;
}

void require_owner_role(const Caller& caller, const std::string& refusal) {
  if (caller.role != Role::kOwner) throw http::ApiError(403, "OWNER_ONLY", refusal);
}

}  // namespace zumbra::auth
