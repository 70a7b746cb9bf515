/*
 * Loads, creates and updates stores and their fee bands through the database handle. find joins a
 * store to its bands in one query. insert writes a store and its bands in one transaction under a
 * fresh id. update_settings builds an UPDATE from only the fields a SettingsChange carries, and
 * replace_delivery_ranges swaps the whole band list in one transaction.
 */
#include "stores/store_repository.h"

#include "common/ids.h"

namespace zumbra::stores {
std::optional<Store> StoreRepository::find(const std::string& store_id) const {
  // A malformed id is reported as no store without any query.
  if (!is_record_id(store_id)) return std::nullopt;
  // One statement, one round trip and one snapshot: the store on every row, one row per fee
  // band (a single row of nulls for the bands when it has none). Every request of a store's
  // consoles and every order entered reads it.
  const storage::Rows rows = db_.query(
      "SELECT s.id, s.name, s.latitude, s.longitude, s.motoboy_contact,"
      " s.ask_daily_rate_on_schedule, s.single_fee_for_grouped_orders,"
      " s.default_daily_rate_cents, s.default_delivery_minutes, s.time_zone,"
      " s.remember_customers, r.max_meters, r.price_cents"
      " FROM stores s LEFT JOIN delivery_ranges r ON r.store_id = s.id"
      " WHERE s.id = ? ORDER BY r.max_meters",
      {store_id});
  // No row means no store with that id; a store without bands still yields one row through the
  // left join.
  if (rows.empty()) return std::nullopt;
  // The store's columns repeat on every row, so the first row is enough for them.
  const storage::Row& row = rows.front();
  Store store;
  store.id = row.text(0);
  store.name = row.text(1);
  store.latitude = row.optional_real(2);
  store.longitude = row.optional_real(3);
  store.motoboy_contact = row.optional_text(4);
  store.ask_daily_rate_on_schedule = row.boolean(5);
  store.single_fee_for_grouped_orders = row.boolean(6);
  store.default_daily_rate_cents = row.optional_integer(7);
  store.default_delivery_minutes = static_cast<int>(row.integer(8));
  store.time_zone = row.text(9);
  store.remember_customers = row.boolean(10);
  // A null max_meters on the first row means the join found no bands. Otherwise every row is one
  // band, in increasing max_meters from the ORDER BY.
  if (!row.is_null(11)) {
    store.delivery_ranges.reserve(rows.size());
    for (const storage::Row& range : rows) {
      store.delivery_ranges.push_back({range.integer(11), range.integer(12)});
    }
  }
  return store;
}

Store StoreRepository::insert(Store store, std::int64_t now_ms) {
  // Any id the given store held is replaced, and the returned store carries the new one.
  store.id = new_record_id();
  db_.transaction([&] {
    // Booleans are stored as 0 or 1 and read back through Row::boolean, which takes any nonzero
    // value as true.
    db_.execute(
        "INSERT INTO stores (id, name, latitude, longitude, motoboy_contact,"
        " ask_daily_rate_on_schedule, single_fee_for_grouped_orders, default_daily_rate_cents,"
        " default_delivery_minutes, time_zone, remember_customers, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {store.id, store.name, storage::nullable(store.latitude),
         storage::nullable(store.longitude), storage::nullable(store.motoboy_contact),
         std::int64_t{store.ask_daily_rate_on_schedule},
         std::int64_t{store.single_fee_for_grouped_orders},
         storage::nullable(store.default_daily_rate_cents),
         std::int64_t{store.default_delivery_minutes}, store.time_zone,
         std::int64_t{store.remember_customers}, now_ms});
    for (const DeliveryRange& range : store.delivery_ranges) {
      db_.execute(
          "INSERT INTO delivery_ranges (id, store_id, max_meters, price_cents) VALUES (?, ?, ?, ?)",
          {new_record_id(), store.id, range.max_meters, range.price_cents});
    }
  });
  return store;
}

void StoreRepository::update_settings(const std::string& store_id, const SettingsChange& change) {
  // Column names come from this list only; every value is bound.
  std::string assignments;
  storage::SqlParams params;
  // Each call appends "column = ?" and its value together, so placeholders and params stay
  // aligned, and store_id is bound last for the WHERE. For example, a contact and minutes give
  // "motoboy_contact = ?, default_delivery_minutes = ?" with two values.
  const auto set = [&](const char* column, storage::SqlParam value) {
    if (!assignments.empty()) assignments += ", ";
    assignments += std::string(column) + " = ?";
    params.push_back(std::move(value));
  };
  if (change.motoboy_contact) set("motoboy_contact", *change.motoboy_contact);
  if (change.default_delivery_minutes) {
    set("default_delivery_minutes", std::int64_t{*change.default_delivery_minutes});
  }
  if (change.single_fee_for_grouped_orders) {
    set("single_fee_for_grouped_orders", std::int64_t{*change.single_fee_for_grouped_orders});
  }
  if (change.remember_customers) {
    set("remember_customers", std::int64_t{*change.remember_customers});
  }
  // When the rate was sent without an amount it is bound as NULL, which clears the store's
  // default.
  if (change.default_daily_rate_sent) {
    set("default_daily_rate_cents", storage::nullable(change.default_daily_rate_cents));
  }
  // A change with nothing set issues no statement.
  if (assignments.empty()) return;
  params.push_back(store_id);
  db_.execute("UPDATE stores SET " + assignments + " WHERE id = ?", params);
}

void StoreRepository::replace_delivery_ranges(const std::string& store_id,
                                              const std::vector<DeliveryRange>& ranges) {
  db_.transaction([&] {
    // The old bands are deleted before the inserts, so an empty list leaves the store with no
    // bands, and each band is given a new id.
    db_.execute("DELETE FROM delivery_ranges WHERE store_id = ?", {store_id});
    for (const DeliveryRange& range : ranges) {
      db_.execute(
          "INSERT INTO delivery_ranges (id, store_id, max_meters, price_cents) VALUES (?, ?, ?, ?)",
          {new_record_id(), store_id, range.max_meters, range.price_cents});
    }
  });
}

}  // namespace zumbra::stores
