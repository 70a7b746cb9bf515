/*
 * Reads fields of iFood JSON without throwing: a value of the wrong kind gives an empty optional,
 * a null or an empty list. Missing members and non-lists resolve to shared static values, so these
 * readers can return references.
 */
#include "marketplace/ifood_link/ifood_json.h"

#include <charconv>
#include <cmath>

namespace zumbra::marketplace::ifood_link {
namespace {

const nlohmann::json& null_json() {
  // A function-local static lives for the rest of the program, so member can hand out a reference
  // to it for any missing key.
  static const nlohmann::json kNull;
  return kNull;
}

const nlohmann::json& empty_list() {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  return kEmpty;
}

}  // namespace

const nlohmann::json& member(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return null_json();
  const auto found = object.find(key);
  return found == object.end() ? null_json() : *found;
}

std::optional<std::string> text(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<double> number(const nlohmann::json& value) {
  if (value.is_number()) {
    const double read = value.get<double>();
    return std::isfinite(read) ? std::optional(read) : std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const auto& written = value.get_ref<const std::string&>();
  double read = 0;
  // from_chars must consume the whole text: "12.50" reads, but "12.50 " and "+12.50" do not.
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), read);
  if (error != std::errc() || end != written.data() + written.size() || !std::isfinite(read)) {
    return std::nullopt;
  }
  return read;
}

std::optional<std::int64_t> cents(const nlohmann::json& value) {
  const auto reais = number(value);
  // The 1e12 ceiling keeps the product within int64. Example: "19.999" gives 1999.9, which rounds
  // to 2000 cents.
  if (!reais || *reais < 0 || *reais > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*reais * 100.0));
}

const nlohmann::json& list(const nlohmann::json& value) {
  return value.is_array() ? value : empty_list();
}

nlohmann::json text_or_null(const nlohmann::json& value) {
  const auto read = text(value);
  return read ? nlohmann::json(*read) : nlohmann::json();
}

nlohmann::json number_or_null(const nlohmann::json& value) {
  const auto read = number(value);
  // A number written as text comes out as a JSON number.
  return read ? nlohmann::json(*read) : nlohmann::json();
}

}  // namespace zumbra::marketplace::ifood_link
