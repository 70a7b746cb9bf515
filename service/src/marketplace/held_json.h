#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "marketplace/intake_record.h"
#include "records/json_writer.h"

namespace zumbra::marketplace {

// The HeldOrder record as the console reads it.
void write_held_order(records::JsonWriter& out, const IntakeRecord& record, std::int64_t now_ms);
// The list of them as the answer's text.
std::string held_list_text(const std::vector<IntakeRecord>& held, std::int64_t now_ms);

}  // namespace zumbra::marketplace
