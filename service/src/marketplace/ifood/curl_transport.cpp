/*
 * Carries one IfoodRequest over a fresh libcurl easy handle and collects the status, the body and
 * any Retry-After header into an HttpAnswer. Headers are gathered into a curl_slist owned by a
 * unique_ptr, both callbacks write into one Collected value, and both handles are freed when
 * exchange returns. Any libcurl failure, an oversized body included, returns the answer as it was
 * constructed apart from timed_out.
 */
#include "marketplace/ifood/curl_transport.h"

#include <curl/curl.h>

#include <memory>

#include <cctype>

namespace zumbra::marketplace::ifood {
namespace {

constexpr std::size_t kMaxBody = 4 * 1024 * 1024;

struct Collected {
  std::string body;
  std::optional<std::string> retry_after;
};

std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* collected = static_cast<Collected*>(user);
  const std::size_t n = size * count;
  // Returning a count other than n makes libcurl stop with a write error, so an oversized body
  // ends as a failed exchange, not a truncated answer.
  if (collected->body.size() + n > kMaxBody) return 0;  // aborts the transfer
  collected->body.append(data, n);
  return n;
}

std::size_t collect_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* collected = static_cast<Collected*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  constexpr std::string_view kName = "retry-after:";
  if (line.size() > kName.size()) {
    bool same = true;
    for (std::size_t i = 0; i < kName.size() && same; ++i) {
      // The name is compared case-insensitively, and the line must be longer than it, so a header
      // with an empty value is skipped; the leading space is left for parse_retry_after to trim.
      same = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kName[i];
    }
    if (same) {
      std::string value(line.substr(kName.size()));
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
      // A later Retry-After line replaces an earlier one.
      collected->retry_after = std::move(value);
    }
  }
  return n;
}

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpAnswer CurlTransport::exchange(const std::string& base_url, const IfoodRequest& request,
                                   const std::string& bearer, std::chrono::milliseconds timeout) {
  HttpAnswer answer;
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return answer;
  std::unique_ptr<curl_slist, ListCleanup> headers(
      curl_slist_append(nullptr, "Accept: application/json"));
  const auto add_header = [&headers](const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown != nullptr) {
      (void)headers.release();
      headers.reset(grown);
    }
  };
  if (!request.content_type.empty()) add_header("Content-Type: " + request.content_type);
  if (!bearer.empty()) add_header("Authorization: Bearer " + bearer);
  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line += ": ";
    line += value;
    add_header(line);
  }
  // An empty POST still says how long it is; some servers refuse it otherwise.
  if (request.body.empty() && request.method != "GET") add_header("Content-Length: 0");

  Collected collected;
  const std::string url = base_url + request.path;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (!request.body.empty()) {
    // libcurl does not copy the body, so the pointer must stay valid until curl_easy_perform
    // returns, and request outlives the call; the explicit size keeps libcurl from measuring it
    // with strlen.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, "zumbra-service/1.0");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &collected);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collect_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &collected);
  // NOSIGNAL keeps libcurl's timeouts from relying on signals, which a threaded service cannot
  // take.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  // The same value bounds both the connection and the whole exchange.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    answer.timed_out = result == CURLE_OPERATION_TIMEDOUT;
    return answer;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  answer.body = std::move(collected.body);
  answer.retry_after = std::move(collected.retry_after);
  return answer;
}

}  // namespace zumbra::marketplace::ifood
