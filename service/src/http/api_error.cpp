/*
 * Builds the JSON error answer from an ApiError and supplies the failures shared across routes,
 * each with its status, machine code and pt-BR message.
 */
#include "http/api_error.h"

#include "http/json_body.h"

namespace zumbra::http {

HttpResponse error_response(const ApiError& error) {
  HttpResponse response =
      json_response(error.status(), {{"message", error.message()}, {"code", error.code()}});
  // Headers attached to the error, such as Allow on a 405, are added after the JSON content type
  // that json_response set.
  for (const auto& [name, value] : error.headers()) response.set_header(name, value);
  return response;
}

ApiError not_found_error() {
  return {404, "NOT_FOUND", "Recurso não encontrado."};
}

ApiError method_not_allowed_error() {
  return {405, "METHOD_NOT_ALLOWED", "Método não permitido para este recurso."};
}

ApiError internal_error() {
  return {500, "INTERNAL_ERROR", "Erro interno no servidor. Tente novamente em instantes."};
}

// An oversized body is a 400 with its own code, so callers tell it apart from other 400s by code
// rather than by status.
ApiError body_too_large_error() {
  return {400, "BODY_TOO_LARGE", "O corpo da requisição excede o tamanho máximo permitido."};
}

ApiError malformed_request_error() {
  return {400, "MALFORMED_REQUEST", "A requisição está malformada."};
}

ApiError unauthenticated_error() {
  return {401, "UNAUTHENTICATED", "Sessão expirada. Entre novamente."};
}

ApiError forbidden_error() {
  return {403, "FORBIDDEN", "Sua conta não tem permissão para esta ação."};
}

}  // namespace zumbra::http
