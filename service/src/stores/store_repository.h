#pragma once

#include <optional>
#include <string>

#include "storage/database.h"
#include "stores/settings_change.h"
#include "stores/store.h"

namespace zumbra::stores {

class StoreRepository {
 public:
  explicit StoreRepository(storage::Database& db) : db_(db) {}

  std::optional<Store> find(const std::string& store_id) const;
  // Stores the record and its fee bands; the id is assigned here.
  Store insert(Store store, std::int64_t now_ms);
  // Writes the fields the change carries and leaves the others as they are.
  void update_settings(const std::string& store_id, const SettingsChange& change);
  // The store's fee bands become exactly these, in one transaction.
  void replace_delivery_ranges(const std::string& store_id,
                               const std::vector<DeliveryRange>& ranges);

 private:
  storage::Database& db_;
};

}  // namespace zumbra::stores
