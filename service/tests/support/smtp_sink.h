#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zumbra::testing {

// A real SMTP server on a free loopback port (Debian's aiosmtpd), keeping
// every message it accepts in a Maildir.
class SmtpSink {
 public:
  explicit SmtpSink(std::filesystem::path maildir);
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  std::uint16_t port() const { return port_; }
  std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
  // The raw messages received so far, oldest first.
  std::vector<std::string> messages() const;
  // Waits until at least `count` messages arrived; gives them all.
  std::vector<std::string> wait_for(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(15));

 private:
  std::filesystem::path maildir_;
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

// The "123 456" code in a message's text, or empty.
std::string code_in_message(const std::string& message);

}  // namespace zumbra::testing
