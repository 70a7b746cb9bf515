#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zumbra::http {

struct ServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8787;  // 0 picks a free port
  std::size_t max_body_bytes = 1024 * 1024;
  std::chrono::seconds read_timeout{30};
  std::chrono::seconds shutdown_grace{10};
  int threads = 2;
  // Plain HTTP connections open at once from one address; more are refused.
  std::size_t max_connections_per_address = 256;
};

}  // namespace zumbra::http
