/*
 * Performs one bounded HTTP GET with libcurl and returns the body as text. Every transport
 * failure, oversized body or non-200 status becomes GeocoderUnavailable. The easy handle and
 * header list are held by unique_ptrs, so they are released on every throw.
 */
#include "geocoding/http_fetch.h"

#include <curl/curl.h>

#include <memory>

#include "geocoding/geocoder.h"

namespace zumbra::geocoding {
namespace {

constexpr std::size_t kMaxBody = 2 * 1024 * 1024;
// Servers of the OpenStreetMap family ask every client to name itself.
constexpr const char* kUserAgent = "zumbra-service/1.0 (delivery dispatch; address lookup)";

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  // Returning less than n makes libcurl stop with a write error, which fetch_json reports as
  // GeocoderUnavailable; a 3 MiB body therefore fails rather than coming back cut short.
  if (body->size() + n > kMaxBody) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
}

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

std::string fetch_json(const std::string& url, std::chrono::milliseconds time_limit) {
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) throw GeocoderUnavailable("libcurl could not start");
  std::unique_ptr<curl_slist, ListCleanup> headers(
      curl_slist_append(nullptr, "Accept: application/json"));
  curl_slist_append(headers.get(), "Accept-Language: pt-BR,pt;q=0.9");
  std::string body;

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Refuses any other scheme the URL might name.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so a 301 or 302 reaches the status check and throws.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  // Keeps libcurl's timeouts from using signals, which several request threads cannot share.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(time_limit.count()));
  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) throw GeocoderUnavailable(curl_easy_strerror(result));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    throw GeocoderUnavailable("the address server answered HTTP " + std::to_string(status));
  }
  return body;
}

}  // namespace zumbra::geocoding
