#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::couriers {

struct CourierAccount {
  std::string id;
  std::string name;
  std::string phone;
};

struct NewCourier {
  std::string name;
  std::string email;
  std::string phone;  // digits
  std::string password_hash;
};

// The store's courier accounts: a user with the MOTOBOY role plus a profile (phone, public id,
// active flag). Removed couriers keep their rows for the history that names them, but leave every
// list and can no longer sign in.
class CourierAccountRepository {
 public:
  explicit CourierAccountRepository(storage::Database& db) : db_(db) {}

  // The Motoboy list of the store, by name.
  nlohmann::json list(const std::string& store_id) const;
  // One Motoboy record; nothing for another store's or a removed courier.
  std::optional<nlohmann::json> record(const std::string& store_id,
                                       const std::string& courier_id) const;
  std::optional<CourierAccount> find(const std::string& store_id,
                                     const std::string& courier_id) const;

  // Throws storage::ConstraintError when the e-mail is already in use.
  std::string create(const std::string& store_id, const NewCourier& courier, std::int64_t now_ms);
  void rename(const std::string& courier_id, const std::string& name);
  void set_phone(const std::string& courier_id, const std::string& phone);
  void set_active(const std::string& courier_id, bool active);
  // Frees the e-mail for a new account and switches the courier off for good.
  void remove(const std::string& courier_id, std::int64_t now_ms);

  // On the roster of the store's open shift, where his work of the day is still being counted.
  bool on_open_shift(const std::string& courier_id) const;

 private:
  // Couriers registered before profiles existed get theirs on their first change.
  void ensure_profile(const std::string& courier_id);
  std::string unused_public_id() const;

  storage::Database& db_;
};

}  // namespace zumbra::couriers
