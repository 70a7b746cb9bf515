#pragma once

#include <cstdint>
#include <string>

#include "marketplace/intake_record.h"
#include "storage/database.h"
#include "stores/store.h"

namespace zumbra::marketplace {

// Writes the shift order for a marketplace order already claimed for the shift (state IN_SHIFT),
// links the two and keeps the customer's data only on the shift order. Runs inside the caller's
// transaction; returns the new order's id.
std::string enter_shift(storage::Database& db, const stores::Store& store,
                        const std::string& shift_id, const IntakeRecord& record,
                        std::int64_t now_ms);

}  // namespace zumbra::marketplace
