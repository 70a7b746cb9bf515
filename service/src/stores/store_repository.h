#pragma once

#include <optional>
#include <string>

#include "storage/database.h"
#include "stores/store.h"

namespace zumbra::stores {

class StoreRepository {
 public:
  explicit StoreRepository(storage::Database& db) : db_(db) {}

  std::optional<Store> find(const std::string& store_id) const;
  // Stores the record and its fee bands; the id is assigned here.
  Store insert(Store store, std::int64_t now_ms);

 private:
  storage::Database& db_;
};

}  // namespace zumbra::stores
