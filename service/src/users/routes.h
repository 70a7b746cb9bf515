#pragma once

#include "auth/bearer.h"
#include "auth/credentials.h"
#include "auth/passwords.h"
#include "http/router.h"
#include "storage/database.h"
#include "users/user_repository.h"

namespace zumbra::users {

struct UserRouteDeps {
  storage::Database& db;
  const auth::Authenticator& authenticator;
  UserRepository& users;
  const auth::PasswordHasher& hasher;
  auth::Credentials& credentials;
};

// GET /user/store: the store's console accounts. The owner creates cashier
// accounts (POST /user/cashier), switches them off and on
// (PATCH /user/{id}/active) and sets their password (PATCH /user/{id}/password).
void register_user_routes(http::Router& router, const UserRouteDeps& deps);

}  // namespace zumbra::users
