#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace zumbra::updater {

struct HttpRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  long timeout_ms = 0;
  std::string user_agent;
  // Extra trusted certificate authorities (PEM file); empty: the system's.
  std::string ca_file;
  // Abandons the transfer (connecting included) soon after a stop is requested.
  std::stop_token stop;
};

inline constexpr const char* kCancelledText =
    "error sending request: cancelled because the program is closing";

struct HttpResponse {
  long status = 0;
  std::optional<std::uint64_t> content_length;  // absent when the server sent none
  std::string body;                             // empty when chunks were streamed
};

// Called for every chunk of the body, with the response's status and length
// known; returning false aborts the transfer.
using ChunkHandler =
    std::function<bool(const HttpResponse& head, std::span<const std::uint8_t> chunk)>;

// Performs a GET. HTTPS only, certificates always verified. Returns the
// network client's error text in `error` when nothing usable came back.
HttpResponse http_get(const HttpRequest& request, const ChunkHandler& on_chunk, std::string& error);

}  // namespace zumbra::updater
