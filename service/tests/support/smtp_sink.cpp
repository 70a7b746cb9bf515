/*
 * Runs a Python aiosmtpd server as a child process that stores each accepted message in a Maildir,
 * and reads those files back for tests. The constructor picks a port by binding and releasing a
 * loopback socket, forks the server on that port and polls until it accepts connections.
 * messages() and wait_for() rescan the Maildir on every call, and the destructor stops the server
 * with SIGTERM.
 */
#include "support/smtp_sink.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zumbra::testing {
namespace {

using boost::asio::ip::tcp;

// The acceptor closes on return, so the port is only likely, not certain, to be free when the
// server binds it.
std::uint16_t free_loopback_port() {
  boost::asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

bool accepts_connections(std::uint16_t port) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  boost::system::error_code error;
  socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), error);
  return !error;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

SmtpSink::SmtpSink(std::filesystem::path maildir) : maildir_(std::move(maildir)) {
  port_ = free_loopback_port();
  const std::string listen = "127.0.0.1:" + std::to_string(port_);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Debian's interpreter, where python3-aiosmtpd is installed.
    execl("/usr/bin/python3", "python3", "-m", "aiosmtpd", "-n", "-l", listen.c_str(), "-c",
          "aiosmtpd.handlers.Mailbox", maildir_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // 200 tries 50 ms apart allow about 10 seconds for startup.
  for (int i = 0; i < 200; ++i) {
    if (accepts_connections(port_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("the SMTP sink did not start (is python3-aiosmtpd installed?)");
}

SmtpSink::~SmtpSink() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::vector<std::string> SmtpSink::messages() const {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"new", "cur"}) {
    std::error_code error;
    // The error_code overload gives an empty range when a folder does not exist yet, such as
    // before the first delivery.
    for (const auto& entry : std::filesystem::directory_iterator(maildir_ / folder, error)) {
      files.push_back(entry.path());
    }
  }
  // Maildir names start with the delivery time in seconds; equal seconds
  // fall back to modification time order.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const auto ta = std::filesystem::last_write_time(a);
    const auto tb = std::filesystem::last_write_time(b);
    // Ties in write time fall back to path order, which keeps the ordering strict and
    // deterministic.
    return ta != tb ? ta < tb : a < b;
  });
  std::vector<std::string> out;
  for (const auto& file : files) out.push_back(read_file(file));
  return out;
}

std::vector<std::string> SmtpSink::wait_for(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto found = messages();
    // Also returns on timeout, so callers must check the count themselves.
    if (found.size() >= count || std::chrono::steady_clock::now() > deadline) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string code_in_message(const std::string& message) {
  // Matches two groups of three digits separated by one space, such as "482 915". Only the first
  // match is returned.
  static const std::regex kCode("([0-9]{3} [0-9]{3})");
  std::smatch match;
  return std::regex_search(message, match, kCode) ? match[1].str() : "";
}

}  // namespace zumbra::testing
