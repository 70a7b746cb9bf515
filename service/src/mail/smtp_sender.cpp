/*
 * Sends a message through libcurl's SMTP support. The message is formatted first, then libcurl
 * pulls the text through read_upload from an Upload cursor. The envelope sender comes from the
 * settings and the single recipient from the message. unique_ptr deleters free the easy handle and
 * the recipient list on every path, including throws.
 */
#include "mail/smtp_sender.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

#include "common/clock.h"
#include "common/ids.h"
#include "mail/message_file_name.h"

namespace zumbra::mail {
namespace {

// Holds a reference, so the formatted text has to outlive the transfer. Here the text stays on
// send's stack until curl_easy_perform returns.
struct Upload {
  const std::string& data;
  std::size_t offset = 0;
};

// libcurl's read callback copies at most size*count bytes from the current offset and then
// advances the offset. A return of 0 ends the upload. Example: with 100 bytes left and room for
// 64, successive calls give 64, 36, then 0.
std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const std::size_t room = size * count;
  const std::size_t left = upload->data.size() - upload->offset;
  const std::size_t n = left < room ? left : room;
  std::memcpy(buffer, upload->data.data() + upload->offset, n);
  upload->offset += n;
  return n;
}

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

SmtpSender::SmtpSender(MailSettings settings) : settings_(std::move(settings)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

void SmtpSender::send(const MailMessage& message) {
  const std::int64_t now = now_epoch_ms();
  const auto text = format_message(message, settings_.from_address, rfc5322_date(now),
                                   new_record_id() + "@zumbra");
  if (!text) throw MailError("invalid address");

  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) throw MailError("libcurl could not start");
  const std::string from = "<" + settings_.from_address + ">";
  const std::string to = "<" + message.to + ">";
  std::unique_ptr<curl_slist, ListCleanup> recipients(curl_slist_append(nullptr, to.c_str()));
  Upload upload{*text};

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, settings_.smtp_url.c_str());
  // Refuses any URL scheme other than the two SMTP ones.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_READFUNCTION, read_upload);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  // Stops libcurl from using signals for its timeouts, which matters in a multithreaded process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A stalled relay holds up the queue's single worker for about 30 seconds at most per message.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
  if (!settings_.smtp_user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, settings_.smtp_user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, settings_.smtp_password.c_str());
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  } else {
    // Without a user, TLS is used when the relay offers it. Otherwise the message goes in plain
    // text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  const CURLcode result = curl_easy_perform(c);
  // libcurl's own text names the failure without the message or credentials.
  if (result != CURLE_OK) throw MailError(curl_easy_strerror(result));
}

}  // namespace zumbra::mail
