/*
 * Parses request bodies into JSON objects, reads their text fields under the text rules and builds
 * JSON answers. parse_json_object refuses any body holding a NUL anywhere, names included, before
 * a handler sees it. required_string and optional_string then apply each field's own TextKind and
 * throw 400s that name the field.
 */
#include "http/json_body.h"

#include <vector>

namespace zumbra::http {
namespace {

ApiError missing_field(std::string_view field) {
  return {400, "MISSING_FIELD", "O campo \"" + std::string(field) + "\" é obrigatório."};
}

ApiError not_text(std::string_view field) {
  return {400, "INVALID_FIELD", "O campo \"" + std::string(field) + "\" deve ser um texto."};
}

// Whether any text in `value`, keys included, holds a NUL. Walked with a list rather than
// recursion: a body may nest as deep as its size allows.
bool holds_nul(const nlohmann::json& value) {
  // pending holds pointers into value, which is not modified during the walk, so they stay valid.
  std::vector<const nlohmann::json*> pending{&value};
  while (!pending.empty()) {
    const nlohmann::json& item = *pending.back();
    pending.pop_back();
    if (item.is_string()) {
      if (!allowed_text(item.get_ref<const std::string&>(), TextKind::kSecret)) return true;
    } else if (item.is_array()) {
      for (const auto& element : item) pending.push_back(&element);
    } else if (item.is_object()) {
      for (auto it = item.begin(); it != item.end(); ++it) {
        // Keys of nested objects are checked as well as their values.
        if (!allowed_text(it.key(), TextKind::kSecret)) return true;
        pending.push_back(&it.value());
      }
    }
  }
  return false;
}

std::string checked(const nlohmann::json& value, std::string_view field, TextKind kind) {
  // A number or boolean where text is expected is an INVALID_FIELD 400; it is never converted.
  if (!value.is_string()) throw not_text(field);
  const auto& text = value.get_ref<const std::string&>();
  if (!allowed_text(text, kind)) throw forbidden_characters(field);
  return text;
}

}  // namespace

ApiError forbidden_characters(std::string_view field) {
  return {400, "INVALID_CHARACTERS",
          "O campo \"" + std::string(field) + "\" contém caracteres não permitidos."};
}

nlohmann::json parse_json_object(const HttpRequest& request) {
  // With exceptions off, bad JSON gives a discarded value and this 400, rather than a parse
  // exception that the dispatcher would turn into a 500.
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded()) {
    throw ApiError(400, "INVALID_JSON", "O corpo da requisição não é um JSON válido.");
  }
  if (!body.is_object()) {
    throw ApiError(400, "INVALID_JSON", "O corpo da requisição deve ser um objeto JSON.");
  }
  for (const auto& [key, value] : body.items()) {
    // A name with a NUL in it is not echoed back: it is no field of ours.
    if (!allowed_text(key, TextKind::kSecret)) {
      throw ApiError(400, "INVALID_CHARACTERS",
                     "O corpo da requisição contém caracteres não permitidos.");
    }
    // The top-level key was checked just above, so naming it in the message echoes only text
    // without a NUL.
    if (holds_nul(value)) throw forbidden_characters(key);
  }
  return body;
}

std::string required_string(const nlohmann::json& body, std::string_view field, TextKind kind) {
  const auto it = body.find(field);
  // An explicit null counts as missing: {"name": null} gives MISSING_FIELD.
  if (it == body.end() || it->is_null()) throw missing_field(field);
  return checked(*it, field, kind);
}

std::optional<std::string> optional_string(const nlohmann::json& body, std::string_view field,
                                           TextKind kind) {
  const auto it = body.find(field);
  // Here too a null means absent, not an error.
  if (it == body.end() || it->is_null()) return std::nullopt;
  return checked(*it, field, kind);
}

HttpResponse json_response(int status, const nlohmann::json& body) {
  return json_text_response(status,
                            body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

HttpResponse json_text_response(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.set_header("Content-Type", "application/json; charset=utf-8");
  response.body = std::move(body);
  return response;
}

// A 204 has no body and no Content-Type.
HttpResponse no_content() {
  HttpResponse response;
  response.status = 204;
  return response;
}

}  // namespace zumbra::http
