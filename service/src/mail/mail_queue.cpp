/*
 * Runs one worker thread that takes messages from a mutex-guarded deque and hands them to the
 * owned sender one at a time, logging each success or failure. enqueue appends under the lock and
 * wakes the worker. The destructor sets stopping_, wakes the worker and joins it, so the worker
 * drains the queue before the object goes away. make_mail_sender picks the sender type from the
 * settings.
 */
#include "mail/mail_queue.h"

#include "common/log.h"
#include "mail/mail_settings.h"
#include "mail/outbox_sender.h"
#include "mail/smtp_sender.h"

namespace zumbra::mail {

MailQueue::MailQueue(std::unique_ptr<MailSender> sender)
    : sender_(std::move(sender)), worker_([this] { run(); }) {}

MailQueue::~MailQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void MailQueue::enqueue(MailMessage message) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
  }
  wake_.notify_one();
}

void MailQueue::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Messages already accepted are still sent when the service stops.
    if (pending_.empty()) return;
    MailMessage message = std::move(pending_.front());
    pending_.pop_front();
    // The lock is released during send so that enqueue never waits behind a slow send. It is taken
    // again before the next wait.
    lock.unlock();
    try {
      sender_->send(message);
      log_event("info", "mail_sent", {{"subject", message.subject}});
    } catch (const std::exception& error) {
      log_event("error", "mail_failed", {{"subject", message.subject}, {"reason", error.what()}});
    }
    lock.lock();
  }
}

std::unique_ptr<MailSender> make_mail_sender(const MailSettings& settings,
                                             const std::filesystem::path& outbox_folder) {
  if (!settings.smtp_url.empty()) return std::make_unique<SmtpSender>(settings);
  return std::make_unique<OutboxSender>(outbox_folder, settings.from_address);
}

}  // namespace zumbra::mail
