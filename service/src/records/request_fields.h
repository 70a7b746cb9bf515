#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth/bearer.h"
#include "http/api_error.h"
#include "http/text_rules.h"

namespace zumbra::records {

// The store's panel: owners and cashiers; couriers are refused with 403.
auth::Caller require_staff(const auth::Authenticator& authenticator,
                           const http::HttpRequest& request);

// A change the current state does not allow, explained in one sentence.
http::ApiError conflict(std::string code, std::string message);
http::ApiError bad_request(std::string code, std::string message);

std::optional<bool> optional_bool(const nlohmann::json& body, std::string_view field);
bool required_bool(const nlohmann::json& body, std::string_view field);
// A non-empty list of distinct, non-empty texts.
std::vector<std::string> required_id_list(const nlohmann::json& body, std::string_view field);
// Trimmed text, blank becomes nothing; longer than max_chars (UTF-8 characters) or holding
// characters its kind refuses is a 400.
std::optional<std::string> optional_trimmed(const nlohmann::json& body, std::string_view field,
                                            std::size_t max_chars,
                                            http::TextKind kind = http::TextKind::kLine);

std::string trim(std::string_view text);
std::size_t utf8_length(std::string_view text);

}  // namespace zumbra::records
