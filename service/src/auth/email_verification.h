#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "auth/one_time_codes.h"
#include "mail/mail_queue.h"
#include "users/user_repository.h"

namespace zumbra::auth {

struct VerificationLimits {
  std::int64_t resend_wait_ms = 60 * 1000;
  int daily_codes = 5;
};

// What the screens show about the signed-in user's e-mail confirmation.
struct VerificationStatus {
  bool available = false;
  bool verified = false;
  std::string email;
  std::string masked_email;
  bool code_pending = false;
  std::int64_t resend_in_seconds = 0;
  std::optional<std::string> daily_limit_message;
};

struct SentCode {
  std::string masked_email;
  std::int64_t resend_in_seconds = 0;
};

// Pure: whole seconds until another code may be sent, from the latest one.
std::int64_t resend_wait_seconds(std::optional<std::int64_t> last_sent_ms, std::int64_t now_ms,
                                 std::int64_t resend_wait_ms);

// A signed-in user confirms the account's e-mail with a 6-digit code sent to
// it. Codes are spaced by a resend wait and limited per day; failures are
// thrown as ApiError with the pt-BR text for the user.
class EmailVerification {
 public:
  EmailVerification(users::UserRepository& users, OneTimeCodes& codes, mail::MailQueue& mail,
                    bool demo_log_codes, VerificationLimits limits = {});

  VerificationStatus status(const std::string& user_id) const;
  SentCode send_code(const std::string& user_id);
  void confirm(const std::string& user_id, const std::string& code_text);

 private:
  // Codes only help when they reach the user: a relay, or a demo log.
  bool available() const;
  users::User require_user(const std::string& user_id) const;
  std::optional<std::string> daily_limit_message(const std::string& user_id,
                                                 std::int64_t now_ms) const;

  users::UserRepository& users_;
  OneTimeCodes& codes_;
  mail::MailQueue& mail_;
  bool demo_log_codes_;
  VerificationLimits limits_;
};

}  // namespace zumbra::auth
