#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace zumbra::money {

// No single amount of this business comes near R$ 10.000,00; anything above is a typing slip.
inline constexpr std::int64_t kMaxAmountCents = 1'000'000;

// A JSON number, or a text holding nothing but a number (forms send either). Not checked
// for being finite.
std::optional<double> decimal_value(const nlohmann::json& value);

// Reais as a JSON number or numeric text, to whole cents (rounded half away from zero).
// Nothing when the value is not a finite number.
std::optional<std::int64_t> parse_reais(const nlohmann::json& value);

// Amounts go out as JSON numbers of reais.
nlohmann::json reais(std::int64_t cents);
nlohmann::json reais_or_null(const std::optional<std::int64_t>& cents);

enum class Sign { kNonNegative, kPositive, kAny };

// Reads an optional money field of a request body: missing or null gives nothing; a value that
// is not money, has the wrong sign or exceeds the limit is a 400 naming the field.
std::optional<std::int64_t> optional_amount(const nlohmann::json& body, std::string_view field,
                                            Sign sign);
std::int64_t required_amount(const nlohmann::json& body, std::string_view field, Sign sign);

}  // namespace zumbra::money
