#pragma once

#include <filesystem>
#include <string>

#include "mail/mail_sender.h"

namespace zumbra::mail {

// Writes each message as one .eml file, readable only by the service's user,
// into a folder (DATA_DIR/outbox) when no relay is configured.
class OutboxSender : public MailSender {
 public:
  OutboxSender(std::filesystem::path folder, std::string from_address);

  void send(const MailMessage& message) override;
  bool reaches_recipients() const override { return false; }

 private:
  std::filesystem::path folder_;
  std::string from_address_;
};

}  // namespace zumbra::mail
