#pragma once

#include <cstdint>
#include <string>

#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::testing {

// A store as most storage tests want one (30-minute deliveries, no fee bands); answers its id.
inline std::string add_test_store(storage::Database& db, const std::string& name,
                                  std::int64_t now_ms = 1'000) {
  stores::Store store;
  store.name = name;
  store.default_delivery_minutes = 30;
  return stores::StoreRepository(db).insert(store, now_ms).id;
}

}  // namespace zumbra::testing
