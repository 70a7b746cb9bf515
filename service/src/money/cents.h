#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace zumbra::money {

// No single amount of this business comes near R$ 10.000,00; anything above is a typing slip.
inline constexpr std::int64_t kMaxAmountCents = 1'000'000;

// A JSON number, or a plain decimal text: an optional sign, digits, and optionally "." and
// more digits (forms send either). Hexadecimal, exponents, spaces and bare dots are not
// numbers here. Not checked for being finite.
std::optional<double> decimal_value(const nlohmann::json& value);

// Reais written as text: an optional sign, digits, and at most two decimals after "." ("7.50",
// "-3", "12.5"), read exactly into cents. Nothing for any other text.
std::optional<std::int64_t> reais_text_cents(std::string_view text);

// Reais as a JSON number (rounded half away from zero to whole cents) or as text read by
// reais_text_cents. Nothing when the value is neither.
std::optional<std::int64_t> parse_reais(const nlohmann::json& value);

// Amounts go out as JSON numbers of reais.
double reais_number(std::int64_t cents);
nlohmann::json reais(std::int64_t cents);
nlohmann::json reais_or_null(const std::optional<std::int64_t>& cents);

enum class Sign { kNonNegative, kPositive, kAny };

// Reads an optional money field of a request body: missing or null gives nothing; a value that
// is not money, has the wrong sign or exceeds the limit is a 400 naming the field.
std::optional<std::int64_t> optional_amount(const nlohmann::json& body, std::string_view field,
                                            Sign sign);
std::int64_t required_amount(const nlohmann::json& body, std::string_view field, Sign sign);

}  // namespace zumbra::money
