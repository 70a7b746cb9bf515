#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zumbra::testing {

struct Environment {
  std::map<std::string, std::string> set;
  // Soft and hard limit on the child's open descriptors, when given.
  std::optional<std::uint64_t> max_open_files = std::nullopt;
};

struct CommandResult {
  int exit_code = -1;
  std::string out;
};

// Runs the service binary to the end (for one-shot commands such as
// seed-demo), stdout captured, stderr appended to stderr_file.
CommandResult run_service_command(const std::vector<std::string>& args,
                                  const std::filesystem::path& stderr_file,
                                  const Environment& env = {});

// `zumbra-service serve` as a child process on a free loopback port.
class ServiceProcess {
 public:
  ServiceProcess(const std::vector<std::string>& serve_flags,
                 const std::filesystem::path& stderr_file, const Environment& env = {});
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  std::uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Sends SIGTERM and waits; returns the exit code (-1 if it had to be killed).
  int terminate();
  // Sends SIGTERM only; wait_for_exit() collects the exit code.
  void request_stop();
  int wait_for_exit();

 private:
  pid_t pid_ = -1;
  int stdout_fd_ = -1;  // kept open so the child never writes into a closed pipe
  std::uint16_t port_ = 0;
};

}  // namespace zumbra::testing
