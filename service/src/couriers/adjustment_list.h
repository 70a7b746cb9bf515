#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "storage/database.h"

namespace zumbra::couriers {

struct NewAdjustment {
  std::string id;
  std::string shift_id;
  std::string motoboy_id;
  std::int64_t amount_cents = 0;
  std::string note;
  std::int64_t created_at = 0;
  // The console user who entered it.
  std::string created_by;
};

// Stores the adjustment and answers it as the list shows it.
nlohmann::json insert_adjustment(storage::Database& db, const NewAdjustment& adjustment);

// The shift's adjustments in the order they were entered. `createdByName` names who entered
// each one; adjustments entered before authors were kept carry no such field.
nlohmann::json shift_adjustments(storage::Database& db, const std::string& shift_id);

}  // namespace zumbra::couriers
