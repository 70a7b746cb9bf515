/*
 * Resets a forgotten password with a six-digit code mailed to the account's address. send_code
 * issues a code under the password-reset purpose, check_code tests a code without spending it, and
 * confirm spends the code and replaces the password. The email is the only identifier. send_code
 * answers the same way whether or not the address belongs to an active account, and accept_code
 * gives unknown addresses the same WRONG_CODE as wrong codes. Every entry point first requires
 * that codes can reach someone.
 */
#include "auth/password_reset.h"

#include "auth/code_text.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"

namespace zumbra::auth {
namespace {

// Distinct from the e-mail verification purpose, so codes, spacing and daily counts of the two
// never mix.
constexpr const char* kPurpose = "password-reset";
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

mail::MailMessage reset_message(const users::User& user, const std::string& code) {
  return {user.email, "Código para redefinir a senha do Zumbra",
          "Olá, " + user.name +
              ".\n\n"
              "Seu código para redefinir a senha é: " +
              grouped_code(code) +
              "\n\n"
              "O código vale por 30 minutos. Se você não pediu a redefinição, ignore este "
              "e-mail: a senha atual continua valendo.\n"};
}

}  // namespace

PasswordReset::PasswordReset(const users::UserRepository& users, const PasswordHasher& hasher,
                             OneTimeCodes& codes, Credentials& credentials, mail::MailQueue& mail,
                             bool demo_log_codes, ResetLimits limits)
    : users_(users),
      hasher_(hasher),
      codes_(codes),
      credentials_(credentials),
      mail_(mail),
      demo_log_codes_(demo_log_codes),
      limits_(limits) {}

// Codes can reach someone either by mail that reaches recipients or by the demo log.
bool PasswordReset::available() const {
  return mail_.reaches_recipients() || demo_log_codes_;
}

void PasswordReset::require_available() const {
  if (!available()) {
    throw http::ApiError(503, "PASSWORD_RESET_UNAVAILABLE",
                         "Recuperação de senha indisponível no momento.");
  }
}

void PasswordReset::send_code(const std::string& email) {
  require_available();
  // Besides unavailability, the format check is the only refusal the caller of send_code can see.
  if (!plausible_email(email)) {
    throw http::ApiError(400, "INVALID_EMAIL", "Informe um e-mail válido.");
  }
  const auto found = users_.find_for_sign_in(email);
  // A deactivated account could not sign in with the new password anyway.
  if (!found || !found->user.active) return;
  const users::User& user = found->user;
  const std::int64_t now = now_epoch_ms();
  // Too soon or too many: quietly nothing, so the answer says nothing either.
  const auto last = codes_.last_sent(user.id, kPurpose);
  // Inside the spacing this returns silently: with a 60,000 ms wait, a request 30,000 ms after the
  // last code sends nothing.
  if (last && now - *last < limits_.resend_wait_ms) return;
  // The daily count covers the last 24 hours, spent and replaced codes included.
  if (codes_.sent_since(user.id, kPurpose, now - kDayMs) >= limits_.daily_codes) return;

  const std::string code = codes_.issue(user.id, kPurpose, now);
  // Demo logging applies only when mail does not reach recipients; the message is queued in both
  // cases.
  if (demo_log_codes_ && !mail_.reaches_recipients()) {
    log_event("info", "demo_password_reset_code", {{"userId", user.id}, {"code", code}});
  }
  mail_.enqueue(reset_message(user, code));
}

std::string PasswordReset::accept_code(const std::string& email, const std::string& code_text,
                                       bool consume) {
  require_available();
  // The code text is parsed before the email is looked at, so a malformed code gets 400
  // INVALID_CODE whatever the email.
  const auto code = parse_code_text(code_text);
  if (!code) throw http::ApiError(400, "INVALID_CODE", "Informe o código de 6 dígitos.");
  // An implausible email skips the lookup; with no user, the result is kWrongOrExpired and no row
  // is touched.
  const auto found = plausible_email(email) ? users_.find_for_sign_in(email) : std::nullopt;
  const CodeCheck result =
      found ? codes_.check(found->user.id, kPurpose, *code, now_epoch_ms(), consume)
            : CodeCheck::kWrongOrExpired;
  switch (result) {
    case CodeCheck::kAccepted:
      // Returns the id so confirm can replace that user's password.
      return found->user.id;
    case CodeCheck::kTooManyAttempts:
      throw http::ApiError(429, "TOO_MANY_CODE_ATTEMPTS",
                           "Muitas tentativas com código incorreto. Solicite um novo código.");
    case CodeCheck::kWrongOrExpired:
      break;
  }
  throw http::ApiError(400, "WRONG_CODE",
                       "Código incorreto ou expirado. Confira o código ou solicite um novo.");
}

void PasswordReset::check_code(const std::string& email, const std::string& code_text) {
  // With consume false the code stays valid for confirm, though a wrong guess here still counts
  // against its attempts.
  accept_code(email, code_text, false);
}

void PasswordReset::confirm(const std::string& email, const std::string& code_text,
                            const std::string& new_password) {
  // The password is judged first: a refusal must not spend the code.
  if (const auto problem = new_password_problem(new_password)) {
    throw http::ApiError(400, "WEAK_PASSWORD", *problem);
  }
  const std::string user_id = accept_code(email, code_text, true);
  // An empty keep token means no existing sign-in of the user is kept.
  credentials_.replace_password(user_id, hasher_.hash(new_password), "", now_epoch_ms());
  log_event("info", "password_reset", {{"userId", user_id}});
}

}  // namespace zumbra::auth
