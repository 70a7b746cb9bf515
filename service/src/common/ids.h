#pragma once

#include <string>

namespace zumbra {

// Record ids are 128 random bits as 32 lowercase hex characters: text keys
// that both storage engines compare and index alike.
std::string new_record_id();

}  // namespace zumbra

namespace zumbra {

// Short random id that ties a request's log line to its answer.
std::string new_request_id();

}  // namespace zumbra
