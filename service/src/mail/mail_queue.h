#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "mail/mail_sender.h"
#include "mail/mail_settings.h"

namespace zumbra::mail {

// Sends in the background, one message at a time, so a request answers in
// the same time whether or not it produced a message (and never waits on a
// slow relay). Failures are logged without the address or the text.
class MailQueue {
 public:
  explicit MailQueue(std::unique_ptr<MailSender> sender);
  ~MailQueue();
  MailQueue(const MailQueue&) = delete;
  MailQueue& operator=(const MailQueue&) = delete;

  void enqueue(MailMessage message);
  bool reaches_recipients() const { return sender_->reaches_recipients(); }

 private:
  void run();

  std::unique_ptr<MailSender> sender_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<MailMessage> pending_;
  bool stopping_ = false;
  std::thread worker_;
};

// The relay when one is set, else the outbox folder.
std::unique_ptr<MailSender> make_mail_sender(const MailSettings& settings,
                                             const std::filesystem::path& outbox_folder);

}  // namespace zumbra::mail
