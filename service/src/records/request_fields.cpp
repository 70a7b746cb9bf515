/*
 * Helpers the store panel's handlers use to admit a caller and read fields from a JSON request
 * body. Each check throws an http::ApiError with a Portuguese message when a field is wrong: 400
 * for a bad field and 403 for a refused caller. Readers of optional fields return nothing for
 * absent input, and required readers build on them and turn that nothing into a MISSING_FIELD
 * error.
 */
#include "records/request_fields.h"

#include <set>

#include "http/json_body.h"

namespace zumbra::records {

auth::Caller require_staff(const auth::Authenticator& authenticator,
                           const http::HttpRequest& request) {
  // require() runs first and deals with the request before the role is looked at; a caller whose
  // role may not manage the store gets 403.
  const auth::Caller caller = authenticator.require(request);
  if (!auth::may_manage_store(caller.role)) throw http::forbidden_error();
  return caller;
}

http::ApiError conflict(std::string code, std::string message) {
  return {409, std::move(code), std::move(message)};
}

http::ApiError bad_request(std::string code, std::string message) {
  return {400, std::move(code), std::move(message)};
}

std::optional<bool> optional_bool(const nlohmann::json& body, std::string_view field) {
  const auto it = body.find(field);
  // An absent field and an explicit null both read as nothing; any other non-boolean value is a
  // 400.
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_boolean()) {
    throw bad_request("INVALID_FIELD",
                      "O campo \"" + std::string(field) + "\" deve ser verdadeiro ou falso.");
  }
  return it->get<bool>();
}

bool required_bool(const nlohmann::json& body, std::string_view field) {
  const auto value = optional_bool(body, field);
  if (!value) {
    throw bad_request("MISSING_FIELD", "O campo \"" + std::string(field) + "\" é obrigatório.");
  }
  return *value;
}

std::vector<std::string> required_id_list(const nlohmann::json& body, std::string_view field) {
  const auto it = body.find(field);
  // A missing field, a value that is not an array and an empty array all give the same
  // INVALID_FIELD error.
  if (it == body.end() || !it->is_array() || it->empty()) {
    throw bad_request("INVALID_FIELD",
                      "O campo \"" + std::string(field) + "\" deve ser uma lista de pedidos.");
  }
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const auto& item : *it) {
    // Each item must be a string of 1 to 64 bytes; the limit counts bytes, not characters.
    if (!item.is_string() || item.get<std::string>().empty() ||
        item.get<std::string>().size() > 64) {
      throw bad_request("INVALID_FIELD", "O campo \"" + std::string(field) +
                                             "\" deve conter apenas identificadores.");
    }
    // Duplicates are dropped and the first occurrence keeps its place: ["a","b","a"] gives
    // ["a","b"].
    if (seen.insert(item.get<std::string>()).second) ids.push_back(item.get<std::string>());
  }
  return ids;
}

std::string trim(std::string_view text) {
  // Only space, tab, carriage return and line feed are trimmed; any other whitespace stays.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ção", 5 bytes,
    // counts as 3.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::optional<std::string> optional_trimmed(const nlohmann::json& body, std::string_view field,
                                            std::size_t max_chars, http::TextKind kind) {
  // The raw string is read with the kSecret kind; the field's own kind is checked below, on the
  // trimmed value.
  const auto raw = http::optional_string(body, field, http::TextKind::kSecret);
  if (!raw) return std::nullopt;
  std::string value = trim(*raw);
  if (!http::allowed_text(value, kind)) throw http::forbidden_characters(field);
  // The kind is checked before blankness, and a value that trims to nothing is never measured
  // against max_chars.
  if (value.empty()) return std::nullopt;
  if (utf8_length(value) > max_chars) {
    throw bad_request("FIELD_TOO_LONG", "O campo \"" + std::string(field) + "\" aceita no máximo " +
                                            std::to_string(max_chars) + " caracteres.");
  }
  return value;
}

}  // namespace zumbra::records
