#pragma once

#include <string>

#include "auth/bearer.h"
#include "http/router.h"
#include "realtime/publisher.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::stores {

struct StoreRouteDeps {
  storage::Database& db;
  const auth::Authenticator& authenticator;
  StoreRepository& stores;
  realtime::Publisher& publisher;
  std::string terms_version;  // the data-use terms in force
};

// GET and PATCH /store/me (the delivery settings) and PATCH /store/me/delivery-ranges.
void register_store_routes(http::Router& router, const StoreRouteDeps& deps);

// GET /store/terms and POST /store/terms/accept.
void register_terms_routes(http::Router& router, const StoreRouteDeps& deps);

}  // namespace zumbra::stores
