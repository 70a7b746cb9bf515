#pragma once

#include <cstdint>
#include <string>

#include "storage/database.h"

namespace zumbra::marketplace::ifood_link {

// Work that one instance at a time should do: the holder renews its lease at every pass; when
// it stops renewing, another instance takes the work over once the lease has run out. True
// when `holder` holds the lease named `name` until now + `length_ms`.
bool hold_lease(storage::Database& db, const std::string& name, const std::string& holder,
                std::int64_t now_ms, std::int64_t length_ms);

}  // namespace zumbra::marketplace::ifood_link
