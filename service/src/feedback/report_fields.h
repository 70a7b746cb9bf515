#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zumbra::feedback {

// The first `max_chars` characters (code points) of UTF-8 text, never
// splitting one.
std::string cut_chars(std::string_view text, std::size_t max_chars);

// The stored form of an automatic error report: known fields only, each cut
// to its limit. A field of the wrong type is an ApiError 400.
nlohmann::json client_error_record(const nlohmann::json& body);

// The stored form of a user's report (kind, text, steps and failed requests),
// refused with a pt-BR ApiError when the kind is unknown or a suggestion is
// blank.
nlohmann::json user_report_record(const nlohmann::json& body);

}  // namespace zumbra::feedback
