#include "users/user_repository.h"

#include "common/ids.h"

namespace zumbra::users {
namespace {

constexpr const char* kUserColumns = "id, store_id, name, email, role";

User user_from(const storage::Row& row) {
  const auto role = auth::parse_role(row.text(4));
  if (!role) throw storage::StorageError("unknown role stored for a user");
  return {row.text(0), row.text(1), row.text(2), row.text(3), *role};
}

}  // namespace

std::string email_key(std::string_view email) {
  const auto first = email.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = email.find_last_not_of(" \t\r\n");
  std::string key(email.substr(first, last - first + 1));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::optional<UserWithPassword> UserRepository::find_for_sign_in(std::string_view email) const {
  const auto row = db_.query_one(
      std::string("SELECT ") + kUserColumns + ", password_hash FROM users WHERE email_key = ?",
      {email_key(email)});
  if (!row) return std::nullopt;
  return UserWithPassword{user_from(*row), row->text(5)};
}

std::optional<User> UserRepository::find_by_id(const std::string& user_id) const {
  const auto row =
      db_.query_one(std::string("SELECT ") + kUserColumns + " FROM users WHERE id = ?", {user_id});
  if (!row) return std::nullopt;
  return user_from(*row);
}

std::optional<User> UserRepository::find_in_store(const std::string& user_id,
                                                  const std::string& store_id) const {
  const auto row = db_.query_one(
      std::string("SELECT ") + kUserColumns + " FROM users WHERE id = ? AND store_id = ?",
      {user_id, store_id});
  if (!row) return std::nullopt;
  return user_from(*row);
}

std::vector<User> UserRepository::list_store(const std::string& store_id) const {
  std::vector<User> users;
  for (const auto& row : db_.query(std::string("SELECT ") + kUserColumns +
                                       " FROM users WHERE store_id = ? ORDER BY name, id",
                                   {store_id})) {
    users.push_back(user_from(row));
  }
  return users;
}

bool UserRepository::email_taken(std::string_view email) const {
  return db_.query_one("SELECT 1 FROM users WHERE email_key = ?", {email_key(email)}).has_value();
}

User UserRepository::insert(const std::string& store_id, const std::string& name,
                            const std::string& email, const std::string& password_hash,
                            auth::Role role, std::int64_t now_ms) {
  User user{new_record_id(), store_id, name, email, role};
  db_.execute(
      "INSERT INTO users (id, store_id, name, email, email_key, password_hash, role, created_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {user.id, store_id, name, email, email_key(email), password_hash,
       std::string(auth::role_name(role)), now_ms});
  return user;
}

}  // namespace zumbra::users
