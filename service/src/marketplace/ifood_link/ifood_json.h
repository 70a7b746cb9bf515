#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zumbra::marketplace::ifood_link {

// Tolerant readers of iFood's JSON: a field that is missing, null or of another kind reads as
// nothing, so one odd field never costs the whole order.

// The member `key` of `object`, or null when `object` is not an object or lacks it.
const nlohmann::json& member(const nlohmann::json& object, std::string_view key);

std::optional<std::string> text(const nlohmann::json& value);
// Numbers, and numbers written as text ("12.50"), as iFood sends amounts either way.
std::optional<double> number(const nlohmann::json& value);
// Reais to cents, rounded to the nearest cent; nothing for a negative or unreadable amount.
std::optional<std::int64_t> cents(const nlohmann::json& value);
// A list, or an empty list for anything else.
const nlohmann::json& list(const nlohmann::json& value);

// The value as JSON for the console: the text or null, the number or null.
nlohmann::json text_or_null(const nlohmann::json& value);
nlohmann::json number_or_null(const nlohmann::json& value);

}  // namespace zumbra::marketplace::ifood_link
