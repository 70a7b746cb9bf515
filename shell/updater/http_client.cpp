/*
 * Runs one libcurl GET per call with its own easy handle, limited to HTTPS and with peer and host
 * verification. Body bytes go through on_body, either to the caller's chunk handler or into
 * response.body. Status and content length are read once, at the first body chunk or after the
 * transfer, so handlers always see them. A stop token polled from the progress callback aborts the
 * transfer, and failures become "error sending request:" texts, with cancellation reported
 * separately.
 */
#include "updater/http_client.h"

#include <curl/curl.h>

#include <memory>

namespace zumbra::updater {
namespace {

// State shared with the callbacks through the WRITEDATA pointer. head_read ensures the head is
// read only once.
struct Transfer {
  CURL* curl = nullptr;
  const ChunkHandler* on_chunk = nullptr;
  HttpResponse response;
  bool head_read = false;
};

// libcurl reports -1 when no length is known, and content_length then stays absent.
void read_head(Transfer& transfer) {
  if (transfer.head_read) return;
  transfer.head_read = true;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &transfer.response.status);
  curl_off_t length = -1;
  if (curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
      length >= 0) {
    transfer.response.content_length = static_cast<std::uint64_t>(length);
  }
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  read_head(transfer);
  // An empty handler means the whole body is collected in memory. Returning 0 instead of bytes
  // makes libcurl abort with a write error.
  if (*transfer.on_chunk) {
    const std::span<const std::uint8_t> chunk(reinterpret_cast<const std::uint8_t*>(data), bytes);
    return (*transfer.on_chunk)(transfer.response, chunk) ? bytes : 0;
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

// libcurl calls this at least once a second, also while it connects.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

bool curl_ready() {
  // A function-local static is initialised once even across threads. A failed init is remembered,
  // and every later call refuses.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

HttpResponse http_get(const HttpRequest& request, const ChunkHandler& on_chunk,
                      std::string& error) {
  error.clear();
  if (!curl_ready()) {
    error = "error sending request: the network library did not start";
    return {};
  }
  // Frees the handle on every return path, including the early ones.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  curl_slist* raw_headers = nullptr;
  for (const auto& header : request.headers)
    raw_headers = curl_slist_append(raw_headers, header.c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(raw_headers,
                                                                      curl_slist_free_all);
  Transfer transfer{curl.get(), &on_chunk, {}, false};
  // Must outlive curl_easy_perform. It is zeroed so an empty first byte means libcurl wrote no
  // detail.
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Only HTTPS, also after redirects: the installer's origin is proven by
  // its signature, but the manifest's is proven by TLS.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // Follows at most five redirects, each still limited to HTTPS by the option above.
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 makes libcurl require that the certificate matches the host name.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  // Keeps libcurl from using signals for timeouts, which matters when transfers run off the main
  // thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  // Enables the progress callback. Without it the stop token would never be polled.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
  // libcurl takes a void pointer; on_progress only reads the token.
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::stop_token*>(&request.stop));
  const CURLcode result = curl_easy_perform(c);
  // Covers responses that had no body, such as a 204, so the status is still filled in.
  read_head(transfer);
  // Checked first, so an abort caused by a stop is reported as cancellation rather than as
  // libcurl's abort error.
  if (result != CURLE_OK && request.stop.stop_requested()) {
    error = kCancelledText;
  } else if (result != CURLE_OK) {
    const std::string reason = message[0] != '\0' ? message : curl_easy_strerror(result);
    error = result == CURLE_OPERATION_TIMEDOUT ? "error sending request: timed out (" + reason + ")"
                                               : "error sending request: " + reason;
  }
  // HTTP error statuses are not errors here; callers inspect status themselves.
  return transfer.response;
}

}  // namespace zumbra::updater
