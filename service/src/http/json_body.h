#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "http/api_error.h"
#include "http/message.h"
#include "http/text_rules.h"

namespace zumbra::http {

// Reads the request body as a JSON object; anything else is a 400. So is a NUL in any text of
// it (names included), whatever field it is in: every route gets that from here.
nlohmann::json parse_json_object(const HttpRequest& request);

// Field readers: a missing or mistyped field, or one holding characters its kind refuses,
// is a 400 naming the field.
std::string required_string(const nlohmann::json& body, std::string_view field,
                            TextKind kind = TextKind::kLine);
std::optional<std::string> optional_string(const nlohmann::json& body, std::string_view field,
                                           TextKind kind = TextKind::kLine);

// The 400 for a field holding characters it may not hold.
ApiError forbidden_characters(std::string_view field);

HttpResponse json_response(int status, const nlohmann::json& body);
// An answer already written as JSON text.
HttpResponse json_text_response(int status, std::string body);
HttpResponse no_content();

}  // namespace zumbra::http
