/*
 * Reads and writes courier accounts, each of which is a MOTOBOY user row plus an optional
 * courier_profiles row. All reads share one SELECT that scopes to the store, drops removed users
 * and keeps users that have no profile. Writes that touch the profile first make sure it exists,
 * inside a transaction, so the profile insert and the update land together. Public ids are drawn
 * at random until one is unused.
 */
#include "couriers/courier_account_repository.h"

#include "auth/code_text.h"
#include "auth/crypto.h"
#include "common/ids.h"
#include "records/column_reader.h"
#include "users/user.h"

namespace zumbra::couriers {
namespace {

// COALESCE makes a courier with no profile row count as active. The column order is what
// courier_json and find read by position.
constexpr const char* kCourierSelect =
    "SELECT u.id, COALESCE(cp.active, 1), cp.phone, cp.public_id, u.name, u.email,"
    " u.email_verified_at FROM users u LEFT JOIN courier_profiles cp ON cp.user_id = u.id"
    " WHERE u.store_id = ? AND u.role = 'MOTOBOY' AND u.removed_at IS NULL";

nlohmann::json courier_json(const storage::Row& row) {
  // The reader moves one column forward on each call, so the calls below must follow the SELECT
  // order.
  records::ColumnReader column(row);
  nlohmann::json courier;
  courier["id"] = column.text();
  courier["active"] = column.boolean();
  // A missing phone is sent as an empty string, while a missing public id stays JSON null.
  courier["phone"] = column.optional_text().value_or("");
  courier["publicId"] = column.text_or_null();
  const std::string name = column.text();
  const std::string email = column.text();
  courier["user"] = {{"name", name}, {"email", email}, {"emailVerifiedAt", column.instant()}};
  return courier;
}

}  // namespace

nlohmann::json CourierAccountRepository::list(const std::string& store_id) const {
  nlohmann::json couriers = nlohmann::json::array();
  for (const auto& row :
       db_.query(std::string(kCourierSelect) + " ORDER BY u.name, u.id", {store_id})) {
    couriers.push_back(courier_json(row));
  }
  return couriers;
}

std::optional<nlohmann::json> CourierAccountRepository::record(
    const std::string& store_id, const std::string& courier_id) const {
  const auto row =
      db_.query_one(std::string(kCourierSelect) + " AND u.id = ?", {store_id, courier_id});
  if (!row) return std::nullopt;
  return courier_json(*row);
}

std::optional<CourierAccount> CourierAccountRepository::find(const std::string& store_id,
                                                             const std::string& courier_id) const {
  // An id without the record-id form is answered as not found without running a query.
  if (!is_record_id(courier_id)) return std::nullopt;
  const auto row =
      db_.query_one(std::string(kCourierSelect) + " AND u.id = ?", {store_id, courier_id});
  if (!row) return std::nullopt;
  // The phone is empty when the profile is missing or has no phone.
  return CourierAccount{row->text(0), row->text(4), row->optional_text(2).value_or("")};
}

std::string CourierAccountRepository::create(const std::string& store_id, const NewCourier& courier,
                                             std::int64_t now_ms) {
  std::string id = new_record_id();
  // The user and the profile are written in one transaction, so a failed insert leaves neither row
  // behind.
  db_.transaction([&] {
    db_.execute(
        "INSERT INTO users (id, store_id, name, email, email_key, password_hash, role, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, 'MOTOBOY', ?)",
        {id, store_id, courier.name, courier.email, users::email_key(courier.email),
         courier.password_hash, now_ms});
    db_.execute(
        "INSERT INTO courier_profiles (user_id, phone, public_id, active) VALUES (?, ?, ?, 1)",
        {id, courier.phone, unused_public_id()});
  });
  return id;
}

void CourierAccountRepository::rename(const std::string& courier_id, const std::string& name) {
  // Nothing here checks the store; the routes call find first.
  db_.execute("UPDATE users SET name = ? WHERE id = ?", {name, courier_id});
}

void CourierAccountRepository::set_phone(const std::string& courier_id, const std::string& phone) {
  db_.transaction([&] {
    ensure_profile(courier_id);
    db_.execute("UPDATE courier_profiles SET phone = ? WHERE user_id = ?", {phone, courier_id});
  });
}

void CourierAccountRepository::set_active(const std::string& courier_id, bool active) {
  db_.transaction([&] {
    ensure_profile(courier_id);
    db_.execute("UPDATE courier_profiles SET active = ? WHERE user_id = ?",
                {std::int64_t{active}, courier_id});
  });
}

void CourierAccountRepository::remove(const std::string& courier_id, std::int64_t now_ms) {
  db_.transaction([&] {
    // Deactivating the profile also creates it if it is missing, so the removed courier is left
    // inactive either way.
    set_active(courier_id, false);
    // No typed e-mail has this form, so the address is free for a new account.
    db_.execute("UPDATE users SET removed_at = ?, active = 0, email_key = ? WHERE id = ?",
                {now_ms, "removed:" + courier_id, courier_id});
  });
}

bool CourierAccountRepository::on_open_shift(const std::string& courier_id) const {
  // The query has no store filter: any roster row on a shift whose status is OPEN makes this true.
  return db_
      .query_one(
          "SELECT 1 FROM shift_couriers sc JOIN shifts s ON s.id = sc.shift_id"
          " WHERE sc.motoboy_id = ? AND s.status = 'OPEN'",
          {courier_id})
      .has_value();
}

void CourierAccountRepository::ensure_profile(const std::string& courier_id) {
  if (db_.query_one("SELECT 1 FROM courier_profiles WHERE user_id = ?", {courier_id})) return;
  // A profile made here has no phone, is active and gets a fresh public id.
  db_.execute(
      "INSERT INTO courier_profiles (user_id, phone, public_id, active) VALUES (?, NULL, ?, 1)",
      {courier_id, unused_public_id()});
}

// Six random digits the store reads out to find the courier; drawn again while taken.
std::string CourierAccountRepository::unused_public_id() const {
  // The loop has no cap on tries. It draws again when the random bytes give no code and when the
  // code is already taken.
  for (;;) {
    const auto candidate = auth::code_from_random(auth::random_bytes(4));
    if (!candidate) continue;
    if (!db_.query_one("SELECT 1 FROM courier_profiles WHERE public_id = ?", {*candidate})) {
      return *candidate;
    }
  }
}

}  // namespace zumbra::couriers
