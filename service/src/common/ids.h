#pragma once

#include <string>
#include <string_view>

namespace zumbra {

// Record ids are 128 random bits as 32 lowercase hex characters: text keys
// that both storage engines compare and index alike.
std::string new_record_id();

// Whether `text` has the shape of a record id. Lookups check it before asking storage, so a
// malformed id is simply unknown and never reaches a query.
bool is_record_id(std::string_view text);

}  // namespace zumbra

namespace zumbra {

// Short random id that ties a request's log line to its answer.
std::string new_request_id();

}  // namespace zumbra
