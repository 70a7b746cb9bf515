/*
 * Creates one demo store with an owner, a cashier and three couriers in a single transaction. It
 * returns each account's role, email and password so they can be shown. The store number is the
 * first one whose owner email is still free. That number drives the store name, every email, and
 * the couriers' numbers and phones.
 */
#include "demo/seed.h"

#include <algorithm>

#include "common/clock.h"
#include "couriers/courier_account_repository.h"
#include "stores/store_repository.h"
#include "users/user_repository.h"

namespace zumbra::demo {
namespace {

constexpr std::string_view kDomain = "@demo.zumbra.app";
constexpr int kCouriersPerStore = 3;

// Demo data only; documented in the README so people can try the console.
constexpr std::string_view kOwnerPassword = "zumbra-dono-demo";
constexpr std::string_view kCashierPassword = "zumbra-caixa-demo";
constexpr std::string_view kCourierPassword = "zumbra-moto-demo";

std::string numbered(std::string_view base, int number) {
  // Store 1 gets no number; numbered("caixa", 3) puts 3 between the base and the domain.
  return std::string(base) + (number == 1 ? "" : std::to_string(number)) + std::string(kDomain);
}

stores::Store demo_store(int number) {
  stores::Store store;
  store.name =
      number == 1 ? "Zumbra Demo Taubaté" : "Zumbra Demo Taubaté " + std::to_string(number);
  // Praça Dom Epaminondas, in the centre of Taubaté.
  store.latitude = -23.0262;
  store.longitude = -45.5553;
  store.delivery_ranges = {{3000, 600}, {5000, 800}, {8000, 1200}};
  store.motoboy_contact = "(12) 3600-0000";
  store.ask_daily_rate_on_schedule = true;
  store.single_fee_for_grouped_orders = false;
  store.default_daily_rate_cents = 5000;
  store.default_delivery_minutes = 40;
  store.time_zone = "America/Sao_Paulo";
  return store;
}

// Demo numbers in the store's area code; the last four digits tell the couriers apart.
std::string demo_courier_phone(int courier) {
  const std::string digits = std::to_string(courier);
  // The courier number is zero-padded to five digits after a fixed prefix, so courier 4 ends in
  // 00004; a number longer than five digits is appended unpadded.
  return "129810" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
}

}  // namespace

std::vector<DemoAccount> seed_demo_store(storage::Database& db,
                                         const auth::PasswordHasher& hasher) {
  // Each role's password is hashed once, before the transaction, and that hash is reused for every
  // account of the role.
  const std::string owner_hash = hasher.hash(kOwnerPassword);
  const std::string cashier_hash = hasher.hash(kCashierPassword);
  const std::string courier_hash = hasher.hash(kCourierPassword);

  return db.transaction([&] {
    users::UserRepository users(db);
    stores::StoreRepository stores(db);
    // Only owner emails are probed; the cashier and courier emails for the same number are not
    // checked.
    int number = 1;
    while (users.email_taken(numbered("dono", number))) ++number;

    const std::int64_t now = now_epoch_ms();
    const stores::Store store = stores.insert(demo_store(number), now);
    std::vector<DemoAccount> accounts;
    const auto add = [&](auth::Role role, const std::string& name, const std::string& email,
                         const std::string& hash, std::string_view password) {
      const users::User user = users.insert(store.id, name, email, hash, role, now);
      accounts.push_back({std::string(auth::role_name(role)), email, std::string(password)});
      return user;
    };
    const std::string suffix = number == 1 ? "" : " " + std::to_string(number);
    add(auth::Role::kOwner, "Dono Demo" + suffix, numbered("dono", number), owner_hash,
        kOwnerPassword);
    add(auth::Role::kCashier, "Caixa Demo" + suffix, numbered("caixa", number), cashier_hash,
        kCashierPassword);
    for (int i = 1; i <= kCouriersPerStore; ++i) {
      // Courier numbers run on across stores: store 2 gets couriers 4 to 6.
      const int courier = (number - 1) * kCouriersPerStore + i;
      const users::User user = add(auth::Role::kMotoboy, "Motoboy " + std::to_string(courier),
                                   "motoboy" + std::to_string(courier) + std::string(kDomain),
                                   courier_hash, kCourierPassword);
      // Couriers are found by phone and public id when scheduled, so the demo ones have both.
      couriers::CourierAccountRepository(db).set_phone(user.id, demo_courier_phone(courier));
    }
    return accounts;
  });
}

}  // namespace zumbra::demo
