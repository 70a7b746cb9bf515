#pragma once

#include "auth/bearer.h"
#include "auth/password_change.h"
#include "auth/password_reset.h"
#include "http/router.h"

namespace zumbra::auth {

// GET/POST /auth/password-reset, POST /auth/password-reset/check and
// /confirm, PATCH /auth/password.
void register_account_routes(http::Router& router, const Authenticator& authenticator,
                             PasswordReset& reset, PasswordChange& change);

}  // namespace zumbra::auth
