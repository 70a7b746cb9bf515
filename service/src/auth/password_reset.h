#pragma once

#include <cstdint>
#include <string>

#include "auth/credentials.h"
#include "auth/one_time_codes.h"
#include "auth/passwords.h"
#include "mail/mail_queue.h"
#include "users/user_repository.h"

namespace zumbra::auth {

struct ResetLimits {
  std::int64_t resend_wait_ms = 60 * 1000;
  int daily_codes = 10;
};

// A forgotten password replaced through a 6-digit code sent by e-mail.
// Requesting a code answers the same whether or not the account exists;
// failures are thrown as ApiError with the pt-BR text for the user.
class PasswordReset {
 public:
  PasswordReset(const users::UserRepository& users, const PasswordHasher& hasher,
                OneTimeCodes& codes, Credentials& credentials, mail::MailQueue& mail,
                bool demo_log_codes, ResetLimits limits = {});

  // Codes only help when they reach the user: a relay, or a demo set-up
  // whose log shows them.
  bool available() const;
  void send_code(const std::string& email);
  void check_code(const std::string& email, const std::string& code_text);
  void confirm(const std::string& email, const std::string& code_text,
               const std::string& new_password);

 private:
  void require_available() const;
  // The user whose code was accepted, or the ApiError for the caller.
  std::string accept_code(const std::string& email, const std::string& code_text, bool consume);

  const users::UserRepository& users_;
  const PasswordHasher& hasher_;
  OneTimeCodes& codes_;
  Credentials& credentials_;
  mail::MailQueue& mail_;
  bool demo_log_codes_;
  ResetLimits limits_;
};

}  // namespace zumbra::auth
