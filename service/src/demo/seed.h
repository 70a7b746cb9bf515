#pragma once

#include <string>
#include <vector>

#include "auth/passwords.h"
#include "storage/database.h"

namespace zumbra::demo {

struct DemoAccount {
  std::string role;
  std::string email;
  std::string password;
};

// Adds one demo store in Taubaté (SP) with its owner, cashier and three
// couriers. The first run creates dono@, caixa@, motoboy1..3@; each further
// run numbers the next store (dono2@, caixa2@, motoboy4..6@ ...).
std::vector<DemoAccount> seed_demo_store(storage::Database& db, const auth::PasswordHasher& hasher);

}  // namespace zumbra::demo
