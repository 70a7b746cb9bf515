/*
 * Reads the name, e-mail and password fields of an account request body. A missing field is
 * treated as empty text, so the same checks reject it with a 400 and a message in Portuguese that
 * the user reads.
 */
#include "users/account_fields.h"

#include "auth/code_text.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "records/request_fields.h"

namespace zumbra::users {
namespace {

constexpr std::size_t kMinPasswordChars = 8;
constexpr std::size_t kMaxPasswordChars = 128;

// A missing field comes back as an empty string. The kind argument lets the password be read as
// kSecret instead of the default kLine.
std::string text_field(const nlohmann::json& body, std::string_view field,
                       http::TextKind kind = http::TextKind::kLine) {
  return http::optional_string(body, field, kind).value_or("");
}

}  // namespace

std::string account_name(const nlohmann::json& body, std::string_view field) {
  // Trimming happens before the checks, so a name made only of spaces counts as empty and the
  // stored name has no blanks around it.
  std::string name = records::trim(text_field(body, field));
  if (name.empty()) throw records::bad_request("NAME_REQUIRED", "Informe o nome.");
  if (records::utf8_length(name) > kMaxNameChars) {
    throw records::bad_request("NAME_TOO_LONG", "O nome aceita no máximo 100 caracteres.");
  }
  return name;
}

std::string account_email(const nlohmann::json& body, std::string_view field) {
  std::string email = records::trim(text_field(body, field));
  if (!auth::plausible_email(email)) {
    throw records::bad_request("INVALID_EMAIL", "Informe um e-mail válido.");
  }
  return email;
}

std::string account_password(const nlohmann::json& body, std::string_view field) {
  // Unlike the name and the e-mail, the password is not trimmed, so leading and trailing spaces
  // count toward its length and are kept.
  std::string password = text_field(body, field, http::TextKind::kSecret);
  const std::size_t length = records::utf8_length(password);
  if (length < kMinPasswordChars) {
    throw records::bad_request("WEAK_PASSWORD", "A senha deve ter no mínimo 8 caracteres.");
  }
  if (length > kMaxPasswordChars) {
    throw records::bad_request("PASSWORD_TOO_LONG", "A senha deve ter no máximo 128 caracteres.");
  }
  return password;
}

}  // namespace zumbra::users
