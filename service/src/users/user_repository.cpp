/*
 * Maps the users table, joined with courier_profiles, to User records. The account readers build
 * their SELECT from one shared column list and source, so the active flag and column positions 0
 * to 5 are the same in find_for_sign_in, find_by_id, find_account and list_store, and any extra
 * columns start at position 6. email_key is the normalized key used both when inserting and when
 * matching e-mails.
 */
#include "users/user_repository.h"

#include "common/ids.h"

namespace zumbra::users {
namespace {

// A courier is switched off through his profile; any account through its own flag or removal.
constexpr const char* kUserColumns =
    "u.id, u.store_id, u.name, u.email, u.role,"
    " CASE WHEN u.active = 1 AND u.removed_at IS NULL AND COALESCE(cp.active, 1) = 1"
    " THEN 1 ELSE 0 END";
// The LEFT JOIN keeps accounts that have no courier profile. For them cp.active is NULL, which
// COALESCE turns into 1, so only a courier profile set to 0 switches an account off.
constexpr const char* kUserSource =
    " FROM users u LEFT JOIN courier_profiles cp ON cp.user_id = u.id";

// The pieces are joined as they are, so extra_columns must start with a comma and where with a
// space. For example, select_users(", u.password_hash", " WHERE u.id = ?") puts the hash at column
// 6.
std::string select_users(std::string_view extra_columns, std::string_view where) {
  std::string sql = std::string("SELECT ") + kUserColumns;
  sql += extra_columns;
  sql += kUserSource;
  sql += where;
  return sql;
}

// Positions follow kUserColumns. A role text that parse_role does not know raises a storage error
// instead of falling back to a default role.
User user_from(const storage::Row& row) {
  const auto role = auth::parse_role(row.text(4));
  if (!role) throw storage::StorageError("unknown role stored for a user");
  return {row.text(0), row.text(1), row.text(2), row.text(3), *role, row.boolean(5)};
}

}  // namespace

std::string email_key(std::string_view email) {
  const auto first = email.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = email.find_last_not_of(" \t\r\n");
  // last cannot be npos here, because first found a non-blank character.
  std::string key(email.substr(first, last - first + 1));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// The hash is read from column 6, after the user fields. Inactive accounts are still returned, so
// the caller must check the active flag.
std::optional<UserWithPassword> UserRepository::find_for_sign_in(std::string_view email) const {
  const auto row = db_.query_one(select_users(", u.password_hash", " WHERE u.email_key = ?"),
                                 {email_key(email)});
  if (!row) return std::nullopt;
  return UserWithPassword{user_from(*row), row->text(6)};
}

std::optional<User> UserRepository::find_by_id(const std::string& user_id) const {
  const auto row = db_.query_one(select_users("", " WHERE u.id = ?"), {user_id});
  if (!row) return std::nullopt;
  return user_from(*row);
}

std::optional<User> UserRepository::find_in_store(const std::string& user_id,
                                                  const std::string& store_id) const {
  // This is the same lookup as find_account, with the combined active flag also required.
  auto user = find_account(user_id, store_id);
  if (!user || !user->active) return std::nullopt;
  return user;
}

std::optional<User> UserRepository::find_account(const std::string& user_id,
                                                 const std::string& store_id) const {
  // An id that is_record_id rejects is reported as not found without running a query.
  if (!is_record_id(user_id)) return std::nullopt;
  const auto row =
      db_.query_one(select_users("", " WHERE u.id = ? AND u.store_id = ? AND u.removed_at IS NULL"),
                    {user_id, store_id});
  if (!row) return std::nullopt;
  return user_from(*row);
}

std::vector<User> UserRepository::list_store(const std::string& store_id) const {
  std::vector<User> users;
  // Couriers are left out by role. Ordering by name and then id keeps accounts with the same name
  // in a fixed order.
  for (const auto& row : db_.query(select_users("",
                                                " WHERE u.store_id = ? AND u.role <> 'MOTOBOY'"
                                                " AND u.removed_at IS NULL ORDER BY u.name, u.id"),
                                   {store_id})) {
    users.push_back(user_from(row));
  }
  return users;
}

bool UserRepository::email_taken(std::string_view email) const {
  // There is no removed_at filter, so an e-mail of a removed account still counts as taken.
  return db_.query_one("SELECT 1 FROM users WHERE email_key = ?", {email_key(email)}).has_value();
}

User UserRepository::insert(const std::string& store_id, const std::string& name,
                            const std::string& email, const std::string& password_hash,
                            auth::Role role, std::int64_t now_ms) {
  User user{new_record_id(), store_id, name, email, role, true};
  db_.execute(
      "INSERT INTO users (id, store_id, name, email, email_key, password_hash, role, created_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {user.id, store_id, name, email, email_key(email), password_hash,
       std::string(auth::role_name(role)), now_ms});
  return user;
}

void UserRepository::set_active(const std::string& user_id, bool active) {
  // Only users.active is written. A courier profile's flag or a removal can still keep the
  // combined flag read back at 0.
  db_.execute("UPDATE users SET active = ? WHERE id = ?", {std::int64_t{active}, user_id});
}

std::optional<std::int64_t> UserRepository::email_verified_at(const std::string& user_id) const {
  const auto row = db_.query_one("SELECT email_verified_at FROM users WHERE id = ?", {user_id});
  if (!row) return std::nullopt;
  // An unknown user and a user whose e-mail was never confirmed both give nullopt.
  return row->optional_integer(0);
}

bool UserRepository::mark_email_verified(const std::string& user_id, std::int64_t now_ms) {
  // The IS NULL condition means only the first confirmation is written, and the count of affected
  // rows tells whether this call wrote it.
  return db_.execute(
             "UPDATE users SET email_verified_at = ? WHERE id = ? AND email_verified_at IS NULL",
             {now_ms, user_id}) > 0;
}

}  // namespace zumbra::users
