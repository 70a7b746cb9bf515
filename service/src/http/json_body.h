#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "http/message.h"

namespace zumbra::http {

// Reads the request body as a JSON object; anything else is a 400.
nlohmann::json parse_json_object(const HttpRequest& request);

// Field readers: a missing or mistyped field is a 400 naming the field.
std::string required_string(const nlohmann::json& body, std::string_view field);
std::optional<std::string> optional_string(const nlohmann::json& body, std::string_view field);

HttpResponse json_response(int status, const nlohmann::json& body);
HttpResponse no_content();

}  // namespace zumbra::http
