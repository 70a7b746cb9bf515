#pragma once

#include "auth/bearer.h"
#include "http/router.h"
#include "stores/store_repository.h"

namespace zumbra::stores {

// GET /store/me: the caller's own store.
void register_store_routes(http::Router& router, const auth::Authenticator& authenticator,
                           const StoreRepository& stores);

}  // namespace zumbra::stores
