#pragma once

#include "auth/sign_in.h"
#include "http/router.h"

namespace zumbra::auth {

// POST /auth/login, /auth/refresh and /auth/logout.
void register_auth_routes(http::Router& router, SignInService& sign_in);

}  // namespace zumbra::auth
