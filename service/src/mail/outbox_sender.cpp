/*
 * Stores each message as a file in the outbox folder instead of sending it. The text is formatted
 * with a fresh record id, written to a .tmp file and then renamed to .eml under a time-ordered
 * stem. Every failure is reported as a MailError.
 */
#include "mail/outbox_sender.h"

#include <fcntl.h>
#include <unistd.h>

#include "common/clock.h"
#include "common/ids.h"
#include "mail/message_file_name.h"

namespace zumbra::mail {

OutboxSender::OutboxSender(std::filesystem::path folder, std::string from_address)
    : folder_(std::move(folder)), from_address_(std::move(from_address)) {}

void OutboxSender::send(const MailMessage& message) {
  const std::int64_t now = now_epoch_ms();
  const std::string id = new_record_id();
  // One now value feeds both the Date text and the file-name stem. The same id is used in the text
  // and in the file name.
  const auto text = format_message(message, from_address_, rfc5322_date(now), id + "@zumbra");
  if (!text) throw MailError("invalid address");

  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) throw MailError("cannot create the outbox folder");
  const std::string stem = message_file_stem(now, id);
  const auto partial = folder_ / (stem + ".tmp");
  // Written under a temporary name and renamed, so a reader never sees half a message.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw MailError("cannot write to the outbox");
  std::size_t written = 0;
  while (written < text->size()) {
    const ssize_t n = ::write(fd, text->data() + written, text->size() - written);
    // A return of zero also counts as a failure, so the loop cannot spin without progress. The
    // partial file is closed and removed before the throw.
    if (n <= 0) {
      ::close(fd);
      std::filesystem::remove(partial, error);
      throw MailError("cannot write to the outbox");
    }
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::filesystem::rename(partial, folder_ / (stem + ".eml"), error);
  if (error) throw MailError("cannot write to the outbox");
}

}  // namespace zumbra::mail
