#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/database.h"
#include "users/user.h"

namespace zumbra::users {

struct UserWithPassword {
  User user;
  std::string password_hash;
};

class UserRepository {
 public:
  explicit UserRepository(storage::Database& db) : db_(db) {}

  std::optional<UserWithPassword> find_for_sign_in(std::string_view email) const;
  std::optional<User> find_by_id(const std::string& user_id) const;
  // Only an active account: a deactivated or removed one no longer acts in its store.
  std::optional<User> find_in_store(const std::string& user_id, const std::string& store_id) const;
  // Any account of the store that was not removed, active or not.
  std::optional<User> find_account(const std::string& user_id, const std::string& store_id) const;
  // The store's console accounts (owners and cashiers), inactive ones included.
  std::vector<User> list_store(const std::string& store_id) const;
  bool email_taken(std::string_view email) const;
  // Throws storage::ConstraintError when the e-mail is already in use.
  User insert(const std::string& store_id, const std::string& name, const std::string& email,
              const std::string& password_hash, auth::Role role, std::int64_t now_ms);
  // A console account's own flag; couriers are switched through their profile.
  void set_active(const std::string& user_id, bool active);
  // When the user's e-mail was confirmed, if it was.
  std::optional<std::int64_t> email_verified_at(const std::string& user_id) const;
  // Records the confirmation once; false when it was already recorded.
  bool mark_email_verified(const std::string& user_id, std::int64_t now_ms);

 private:
  storage::Database& db_;
};

}  // namespace zumbra::users
