#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/database.h"

namespace zumbra::problems {

// The store's open problems, oldest first (the console's banner).
nlohmann::json open_problems(storage::Database& db, const std::string& store_id);

// Every problem of the shift with its fee decision, oldest first (the reconciliation).
nlohmann::json shift_problems(storage::Database& db, const std::string& shift_id);

}  // namespace zumbra::problems
