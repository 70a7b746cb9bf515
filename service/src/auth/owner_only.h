#pragma once

#include <string>

#include "auth/bearer.h"
#include "http/message.h"

namespace zumbra::auth {

// The store's settings and console accounts are the owner's to change; other
// roles get a 403 that says so.
Caller require_owner(const Authenticator& authenticator, const http::HttpRequest& request);
// The same for a caller already known, with the refusal worded for the action at hand.
void require_owner_role(const Caller& caller, const std::string& refusal);
// The same, with the refusal worded for the action at hand.
Caller require_owner(const Authenticator& authenticator, const http::HttpRequest& request,
                     const std::string& refusal);

}  // namespace zumbra::auth
