/*
 * Reads money amounts from JSON request bodies as integer cents and writes cents back out as JSON
 * reais. Text is checked by hand to be an optional sign, digits and an optional dot part before
 * anything is converted, so strtod and the cents loop only see plain decimals. optional_amount
 * adds the R$ 10.000,00 limit and the sign rule on top of parse_reais and reports every failure as
 * a 400 naming the field; required_amount also rejects a missing field.
 */
#include "money/cents.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "http/api_error.h"

namespace zumbra::money {
namespace {

http::ApiError invalid_amount(std::string_view field) {
  return {400, "INVALID_AMOUNT",
          "O valor do campo \"" + std::string(field) +
              "\" é inválido. Informe um valor em reais de até R$ 10.000,00."};
}

// Empty text fails, so ".5" (no whole part) and "5." (empty decimals) are both rejected by the
// callers.
bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The text after one optional leading sign.
std::string_view unsigned_part(std::string_view text) {
  // Only one sign is removed, so "--5" still begins with "-" and fails the digit check.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<double> decimal_value(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // Text longer than 32 characters is rejected before it is scanned.
  if (text.size() > 32) return std::nullopt;
  const std::string_view digits = unsigned_part(text);
  const auto dot = digits.find('.');
  const std::string_view whole = digits.substr(0, dot);
  if (!all_digits(whole)) return std::nullopt;
  if (dot != std::string_view::npos && !all_digits(digits.substr(dot + 1))) return std::nullopt;
  // strtod is given the whole text, sign included; the checks above leave nothing it could stop
  // early on.
  return std::strtod(text.c_str(), nullptr);
}

std::optional<std::int64_t> reais_text_cents(std::string_view text) {
  const std::string_view digits = unsigned_part(text);
  const auto dot = digits.find('.');
  const std::string_view whole = digits.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1);
  // Twelve digits of reais is far past any limit and keeps the cents inside 64 bits.
  if (!all_digits(whole) || whole.size() > 12) return std::nullopt;
  if (dot != std::string_view::npos && (!all_digits(fraction) || fraction.size() > 2)) {
    return std::nullopt;
  }
  std::int64_t cents = 0;
  for (const char c : whole) cents = cents * 10 + (c - '0');
  cents *= 100;
  // "12.5" gives 12 → 1200, plus 5 tens = 1250 cents; "7.05" gives 700 + 0 + 5 = 705.
  if (!fraction.empty()) cents += (fraction[0] - '0') * 10;
  if (fraction.size() == 2) cents += fraction[1] - '0';
  // The sign is taken from the original text, so "-0.50" gives -50; empty text never gets here
  // because its whole part fails the digit check.
  return text.front() == '-' ? -cents : cents;
}

std::optional<std::int64_t> parse_reais(const nlohmann::json& value) {
  if (value.is_string()) return reais_text_cents(value.get_ref<const std::string&>());
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Bounding the number at 1e12 reais keeps number × 100 within 64 bits for llround.
  if (!std::isfinite(number) || std::fabs(number) > 1e12) return std::nullopt;
  // llround rounds half away from zero: 0.125 reais is 12.5 cents and becomes 13.
  return static_cast<std::int64_t>(std::llround(number * 100.0));
}

double reais_number(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

nlohmann::json reais(std::int64_t cents) {
  return reais_number(cents);
}

nlohmann::json reais_or_null(const std::optional<std::int64_t>& cents) {
  return cents ? reais(*cents) : nlohmann::json(nullptr);
}

std::optional<std::int64_t> optional_amount(const nlohmann::json& body, std::string_view field,
                                            Sign sign) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  const auto cents = parse_reais(*it);
  // The limit applies to the absolute value, so a large negative amount is rejected as well.
  if (!cents || std::llabs(*cents) > kMaxAmountCents) throw invalid_amount(field);
  if (sign == Sign::kNonNegative && *cents < 0) throw invalid_amount(field);
  // kPositive also rejects zero, while kAny accepts any sign within the limit.
  if (sign == Sign::kPositive && *cents <= 0) throw invalid_amount(field);
  return cents;
}

std::int64_t required_amount(const nlohmann::json& body, std::string_view field, Sign sign) {
  const auto cents = optional_amount(body, field, sign);
  // A null field also ends up here, because optional_amount gives nothing for it.
  if (!cents) {
    throw http::ApiError(400, "MISSING_FIELD",
                         "O campo \"" + std::string(field) + "\" é obrigatório.");
  }
  return *cents;
}

}  // namespace zumbra::money
