#pragma once

#include <filesystem>

#include "auth/bearer.h"
#include "realtime/publisher.h"
#include "records/read_cache.h"
#include "storage/database.h"
#include "stores/store_repository.h"

namespace zumbra::records {

// What every dispatch domain's handlers share: storage, the caller check, the store settings and
// the one publish call made after each committed write.
struct DispatchDeps {
  storage::Database& db;
  const auth::Authenticator& authenticator;
  const stores::StoreRepository& stores;
  realtime::Publisher& publisher;
  std::filesystem::path data_dir;
  std::string location_key;  // checks the located points handed to clients
  ReadCache& read_cache;     // the shift lists every console reloads after a write
};

}  // namespace zumbra::records
