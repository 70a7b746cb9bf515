#pragma once

#include <string>

#include "mail/mail_sender.h"
#include "mail/mail_settings.h"

namespace zumbra::mail {

// Hands each message to the configured relay through libcurl. With a user
// set, a plain smtp:// relay must offer STARTTLS: credentials never travel
// in the clear.
class SmtpSender : public MailSender {
 public:
  explicit SmtpSender(MailSettings settings);

  void send(const MailMessage& message) override;
  bool reaches_recipients() const override { return true; }

 private:
  MailSettings settings_;
};

}  // namespace zumbra::mail
