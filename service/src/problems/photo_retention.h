#pragma once

#include <cstdint>
#include <filesystem>

#include "storage/database.h"

namespace zumbra::problems {

// Deletes the delivery and problem photos that reached the service before cutoff_ms and forgets
// them in the records, so their readers answer "A foto desta entrega já foi apagada.". Returns
// how many photos were removed. Meant to run periodically with the store's retention period.
int prune_photos_before(storage::Database& db, const std::filesystem::path& data_dir,
                        std::int64_t cutoff_ms);

}  // namespace zumbra::problems
