/*
 * Drives confirmation of a signed-in user's e-mail address with one-time codes. Each public method
 * first resolves the user through require_user. It then works with codes under the single purpose
 * kPurpose in OneTimeCodes, so spacing, daily counts and attempts stay apart from password-reset
 * codes. send_code issues a code and queues the mail, and confirm spends a code and marks the
 * address verified. status reports the same spacing and daily limit that send_code enforces, using
 * the same helpers, so what the screen shows matches the refusals. Every refusal is thrown as an
 * http::ApiError.
 */
#include "auth/email_verification.h"

#include "auth/code_text.h"
#include "auth/email_mask.h"
#include "common/clock.h"
#include "common/log.h"
#include "http/api_error.h"

namespace zumbra::auth {
namespace {

// Purpose passed to every OneTimeCodes call; it is also mixed into the stored hash, so a code
// issued for another purpose never matches here.
constexpr const char* kPurpose = "email-verification";
// Width of the sliding window for the daily count: 86,400,000 ms counted back from now, not from
// midnight.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// The code is shown through grouped_code for easier reading; the validity stated in the text is
// fixed wording and does not read CodePolicy.
mail::MailMessage verification_message(const users::User& user, const std::string& code) {
  return {user.email, "Código para confirmar o e-mail no Zumbra",
          "Olá, " + user.name +
              ".\n\n"
              "Seu código para confirmar este e-mail no Zumbra é: " +
              grouped_code(code) +
              "\n\n"
              "O código vale por 30 minutos. Se você não pediu a confirmação, ignore este "
              "e-mail.\n"};
}

// The same 409 is thrown when asking for a code and when confirming after the address is already
// verified.
http::ApiError already_verified() {
  return {409, "EMAIL_ALREADY_VERIFIED", "E-mail já confirmado."};
}

}  // namespace

// Rounds the remaining time up, so a fraction of a second still shows as 1. Example: sent at
// 100,000 ms with a 60,000 ms wait and now 158,500 leaves 1,500 ms, and (1,500 + 999) / 1000 = 2
// seconds. From 160,000 on the result is 0, and with no earlier code there is nothing to wait for.
std::int64_t resend_wait_seconds(std::optional<std::int64_t> last_sent_ms, std::int64_t now_ms,
                                 std::int64_t resend_wait_ms) {
  if (!last_sent_ms) return 0;
  const std::int64_t remaining = *last_sent_ms + resend_wait_ms - now_ms;
  return remaining <= 0 ? 0 : (remaining + 999) / 1000;
}

EmailVerification::EmailVerification(users::UserRepository& users, OneTimeCodes& codes,
                                     mail::MailQueue& mail, bool demo_log_codes,
                                     VerificationLimits limits)
    : users_(users), codes_(codes), mail_(mail), demo_log_codes_(demo_log_codes), limits_(limits) {}

bool EmailVerification::available() const {
  return mail_.reaches_recipients() || demo_log_codes_;
}

// A caller whose id no longer names a user is treated as not signed in.
users::User EmailVerification::require_user(const std::string& user_id) const {
  const auto user = users_.find_by_id(user_id);
  if (!user) throw http::unauthenticated_error();
  return *user;
}

std::optional<std::string> EmailVerification::daily_limit_message(const std::string& user_id,
                                                                  std::int64_t now_ms) const {
  // Counts every code created in the last day, spent or replaced ones included. With the default
  // of 5, a user who received 5 codes in the past 24 hours gets the message, and the limit lifts
  // as the oldest falls out of the window.
  if (codes_.sent_since(user_id, kPurpose, now_ms - kDayMs) < limits_.daily_codes) {
    return std::nullopt;
  }
  return "Você atingiu o limite de " + std::to_string(limits_.daily_codes) +
         " códigos por dia. Tente novamente amanhã.";
}

VerificationStatus EmailVerification::status(const std::string& user_id) const {
  const users::User user = require_user(user_id);
  const std::int64_t now = now_epoch_ms();
  VerificationStatus status;
  status.available = available();
  // Verification is read from the stored timestamp each time, not kept in this object.
  status.verified = users_.email_verified_at(user_id).has_value();
  status.email = user.email;
  status.masked_email = masked_email(user.email);
  // A verified user keeps the struct defaults: no pending code, no wait and no limit message.
  if (!status.verified) {
    status.code_pending = codes_.pending(user_id, kPurpose, now);
    status.resend_in_seconds =
        resend_wait_seconds(codes_.last_sent(user_id, kPurpose), now, limits_.resend_wait_ms);
    status.daily_limit_message = daily_limit_message(user_id, now);
  }
  return status;
}

SentCode EmailVerification::send_code(const std::string& user_id) {
  // Checked before the user lookup, so when codes cannot be delivered nothing is issued or
  // counted.
  if (!available()) {
    throw http::ApiError(503, "EMAIL_VERIFICATION_UNAVAILABLE",
                         "Confirmação de e-mail indisponível no momento.");
  }
  const users::User user = require_user(user_id);
  if (users_.email_verified_at(user_id)) throw already_verified();
  const std::int64_t now = now_epoch_ms();
  // The spacing is checked before the daily limit, so a caller inside the spacing learns the
  // seconds to wait; the same rounded number goes into Retry-After.
  const std::int64_t wait =
      resend_wait_seconds(codes_.last_sent(user_id, kPurpose), now, limits_.resend_wait_ms);
  if (wait > 0) {
    throw http::ApiError(429, "CODE_RESEND_WAIT",
                         "Aguarde " + std::to_string(wait) +
                             (wait == 1 ? " segundo" : " segundos") + " para pedir um novo código.")
        .with_header("Retry-After", std::to_string(wait));
  }
  if (const auto limit = daily_limit_message(user_id, now)) {
    throw http::ApiError(429, "DAILY_CODE_LIMIT", *limit);
  }
  // Issuing replaces any earlier unused code and counts toward both limits above, so it must come
  // after them.
  const std::string code = codes_.issue(user_id, kPurpose, now);
  // With demo logging on, the code goes to the log only when mail cannot reach recipients; the
  // message is queued either way.
  if (demo_log_codes_ && !mail_.reaches_recipients()) {
    log_event("info", "demo_email_verification_code", {{"userId", user_id}, {"code", code}});
  }
  mail_.enqueue(verification_message(user, code));
  // The full spacing is returned, truncated to whole seconds: 60,000 ms gives 60.
  return {masked_email(user.email), limits_.resend_wait_ms / 1000};
}

void EmailVerification::confirm(const std::string& user_id, const std::string& code_text) {
  require_user(user_id);
  // The already-verified check comes before parsing, so a verified user gets 409 whatever was
  // typed.
  if (users_.email_verified_at(user_id)) throw already_verified();
  const auto code = parse_code_text(code_text);
  if (!code) throw http::ApiError(400, "INVALID_CODE", "Informe o código de 6 dígitos.");
  // consume is true, so an accepted code is spent at once and cannot confirm twice.
  switch (codes_.check(user_id, kPurpose, *code, now_epoch_ms(), true)) {
    case CodeCheck::kAccepted:
      users_.mark_email_verified(user_id, now_epoch_ms());
      log_event("info", "email_verified", {{"userId", user_id}});
      return;
    case CodeCheck::kTooManyAttempts:
      throw http::ApiError(429, "TOO_MANY_CODE_ATTEMPTS",
                           "Muitas tentativas com código incorreto. Solicite um novo código.");
    // Falls through to the shared 400 below.
    case CodeCheck::kWrongOrExpired:
      break;
  }
  throw http::ApiError(400, "WRONG_CODE",
                       "Código incorreto ou expirado. Confira o código ou solicite um novo.");
}

}  // namespace zumbra::auth
