#include "http/json_body.h"

#include "http/api_error.h"

namespace zumbra::http {
namespace {

ApiError missing_field(std::string_view field) {
  return {400, "MISSING_FIELD", "O campo \"" + std::string(field) + "\" é obrigatório."};
}

ApiError not_text(std::string_view field) {
  return {400, "INVALID_FIELD", "O campo \"" + std::string(field) + "\" deve ser um texto."};
}

}  // namespace

nlohmann::json parse_json_object(const HttpRequest& request) {
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded()) {
    throw ApiError(400, "INVALID_JSON", "O corpo da requisição não é um JSON válido.");
  }
  if (!body.is_object()) {
    throw ApiError(400, "INVALID_JSON", "O corpo da requisição deve ser um objeto JSON.");
  }
  return body;
}

std::string required_string(const nlohmann::json& body, std::string_view field) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) throw missing_field(field);
  if (!it->is_string()) throw not_text(field);
  return it->get<std::string>();
}

std::optional<std::string> optional_string(const nlohmann::json& body, std::string_view field) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw not_text(field);
  return it->get<std::string>();
}

HttpResponse json_response(int status, const nlohmann::json& body) {
  HttpResponse response;
  response.status = status;
  response.set_header("Content-Type", "application/json; charset=utf-8");
  response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return response;
}

HttpResponse no_content() {
  HttpResponse response;
  response.status = 204;
  return response;
}

}  // namespace zumbra::http
