#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "records/json_writer.h"
#include "storage/database.h"

namespace zumbra::orders {

// The SELECT ... FROM ... part giving every column write_order reads; callers add WHERE and
// ORDER BY with the order table aliased as `o`.
const std::string& order_select();
// The same in two parts, for queries that read more columns before the order's.
std::string_view order_columns();
std::string_view order_joins();

// About the size of one Order record's text, to size an answer's buffer once.
inline constexpr std::size_t kOrderTextSize = 1280;

// The Order record exactly as the console reads it, from the columns starting at first_column.
void write_order(records::JsonWriter& out, const storage::Row& row, std::size_t first_column = 0);
// A list of them, one per row, as the answer's text.
std::string orders_json_text(const storage::Rows& rows);
// One, for answers built as trees.
nlohmann::json order_to_json(const storage::Row& row, std::size_t first_column = 0);

}  // namespace zumbra::orders
