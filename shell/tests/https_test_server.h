#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace zumbra::testing {

// A local HTTPS server (openssl s_server in its HTTP mode) with a certificate
// for 127.0.0.1 from a test authority made at start. Each path answers with
// the raw HTTP response written for it, so any status or header set can be
// served.
class HttpsTestServer {
 public:
  HttpsTestServer();
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // `head` is the status line and headers, without the blank line.
  void answer(const std::string& path, const std::string& head, const std::string& body);
  std::string url(const std::string& path) const;
  // The test authority's certificate, to trust it for this server only.
  std::string ca_file() const { return (folder_ / "ca.pem").string(); }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
  int output_ = -1;
};

}  // namespace zumbra::testing
