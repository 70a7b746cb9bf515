#include "money/cents.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "http/api_error.h"

namespace zumbra::money {
namespace {

http::ApiError invalid_amount(std::string_view field) {
  return {400, "INVALID_AMOUNT",
          "O valor do campo \"" + std::string(field) +
              "\" é inválido. Informe um valor em reais de até R$ 10.000,00."};
}

}  // namespace

std::optional<double> decimal_value(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  if (text.empty() || text.size() > 32) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return number;
}

std::optional<std::int64_t> parse_reais(const nlohmann::json& value) {
  const auto number = decimal_value(value);
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*number * 100.0));
}

nlohmann::json reais(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

nlohmann::json reais_or_null(const std::optional<std::int64_t>& cents) {
  return cents ? reais(*cents) : nlohmann::json(nullptr);
}

std::optional<std::int64_t> optional_amount(const nlohmann::json& body, std::string_view field,
                                            Sign sign) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  const auto cents = parse_reais(*it);
  if (!cents || std::llabs(*cents) > kMaxAmountCents) throw invalid_amount(field);
  if (sign == Sign::kNonNegative && *cents < 0) throw invalid_amount(field);
  if (sign == Sign::kPositive && *cents <= 0) throw invalid_amount(field);
  return cents;
}

std::int64_t required_amount(const nlohmann::json& body, std::string_view field, Sign sign) {
  const auto cents = optional_amount(body, field, sign);
  if (!cents) {
    throw http::ApiError(400, "MISSING_FIELD",
                         "O campo \"" + std::string(field) + "\" é obrigatório.");
  }
  return *cents;
}

}  // namespace zumbra::money
