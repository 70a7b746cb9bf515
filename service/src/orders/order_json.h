#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace zumbra::orders {

// The SELECT ... FROM ... part giving every column order_to_json reads; callers add WHERE and
// ORDER BY with the order table aliased as `o`.
const std::string& order_select();
// The same in two parts, for queries that read more columns before the order's.
std::string_view order_columns();
std::string_view order_joins();

// The Order record exactly as the console reads it, from the columns starting at first_column.
nlohmann::json order_to_json(const storage::Row& row, std::size_t first_column = 0);

}  // namespace zumbra::orders
