#pragma once

#include "auth/credentials.h"
#include "auth/passwords.h"
#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::couriers {

struct CourierAccountDeps {
  const records::DispatchDeps& dispatch;
  const auth::PasswordHasher& hasher;
  auth::Credentials& credentials;
};

// The store's courier accounts, managed from the console by owners and cashiers: GET
// /motoboy/store, POST /motoboy, PATCH /motoboy/{id}, PATCH /motoboy/{id}/active and
// POST /motoboy/{id}/remove.
void register_courier_account_routes(http::Router& router, const CourierAccountDeps& deps);

}  // namespace zumbra::couriers
