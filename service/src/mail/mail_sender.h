#pragma once

#include <stdexcept>
#include <string>

#include "mail/mail_message.h"

namespace zumbra::mail {

class MailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the service's e-mail goes. send() throws MailError when the message
// could not be handed over.
class MailSender {
 public:
  virtual ~MailSender() = default;
  virtual void send(const MailMessage& message) = 0;
  // True when a message reaches its recipient (a relay is set), false when it
  // only lands in the local outbox.
  virtual bool reaches_recipients() const = 0;
};

}  // namespace zumbra::mail
