/*
 * Loads settings, opens and migrates storage, and seeds a demo store with passwords hashed at the
 * configured cost. It then prints each demo account as role, e-mail and password separated by
 * tabs.
 */
#include <iostream>

#include "app/commands.h"
#include "app/load_settings.h"
#include "app/wiring.h"
#include "demo/seed.h"

namespace zumbra::app {

int seed_demo_command(const std::vector<std::string>& flag_args) {
  const Settings settings = load_settings(flag_args);
  auto db = open_storage(settings);
  const auth::PasswordHasher hasher(settings.password_cost);
  for (const demo::DemoAccount& account : demo::seed_demo_store(*db, hasher)) {
    std::cout << account.role << '\t' << account.email << '\t' << account.password << '\n';
  }
  std::cout.flush();
  return 0;
}

}  // namespace zumbra::app
