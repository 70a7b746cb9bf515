#pragma once

#include "auth/bearer.h"
#include "http/router.h"
#include "users/user_repository.h"

namespace zumbra::users {

// GET /user/store: the caller's store's accounts.
void register_user_routes(http::Router& router, const auth::Authenticator& authenticator,
                          const UserRepository& users);

}  // namespace zumbra::users
