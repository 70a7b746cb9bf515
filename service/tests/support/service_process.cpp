/*
 * Runs the service binary as a child process for tests. spawn() forks and execs it with stdout on
 * a pipe, stderr appended to a file, and an optional environment and descriptor limit.
 * run_service_command() drains the pipe to EOF and reaps the child. ServiceProcess reads the first
 * stdout line to learn the port, then stops the child with SIGTERM, falling back to SIGKILL.
 */
#include "support/service_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zumbra::testing {
namespace {

struct Spawned {
  pid_t pid;
  int stdout_fd;
};

Spawned spawn(const std::vector<std::string>& args, const std::filesystem::path& stderr_file,
              const Environment& env) {
  int pipe_fds[2];
  // O_CLOEXEC keeps the original pipe ends and the stderr file out of the exec'd program. The
  // child still gets the dup2 copies, which do not inherit the flag.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int err_fd = ::open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (err_fd < 0) throw std::runtime_error("cannot open stderr file");

  std::vector<std::string> argv_text{ZUMBRA_SERVICE_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argv_text's strings, so argv_text must outlive the execv call.
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    for (const auto& [name, value] : env.set) setenv(name.c_str(), value.c_str(), 1);
    if (env.max_open_files) {
      const rlimit limit{*env.max_open_files, *env.max_open_files};
      // Exit code 126 marks a failed limit and 127 a failed exec. The parent sees both as ordinary
      // exit statuses.
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  ::close(pipe_fds[1]);
  ::close(err_fd);
  // Only the read end is returned. The parent closed its write end, so reads see EOF once the
  // child's stdout closes.
  return {pid, pipe_fds[0]};
}

int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

// Reads what the child writes to stdout until the deadline or a newline.
std::string read_line(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd pfd{fd, POLLIN, 0};
    // A timeout or poll error ends the loop with whatever partial text was read, and the
    // constructor then fails to find the prefix.
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}

}  // namespace

CommandResult run_service_command(const std::vector<std::string>& args,
                                  const std::filesystem::path& stderr_file,
                                  const Environment& env) {
  const Spawned child = spawn(args, stderr_file, env);
  CommandResult result;
  char buffer[4096];
  ssize_t n;
  // Reading to EOF before waitpid keeps the child from blocking on a full pipe.
  while ((n = ::read(child.stdout_fd, buffer, sizeof buffer)) > 0) {
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(child.stdout_fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  result.exit_code = exit_code_of(status);
  return result;
}

ServiceProcess::ServiceProcess(const std::vector<std::string>& serve_flags,
                               const std::filesystem::path& stderr_file, const Environment& env) {
  // Port 0 lets the service pick a free port, which it reports on its first stdout line.
  std::vector<std::string> args{"serve", "--listen", "127.0.0.1:0"};
  args.insert(args.end(), serve_flags.begin(), serve_flags.end());
  const Spawned child = spawn(args, stderr_file, env);
  pid_ = child.pid;
  stdout_fd_ = child.stdout_fd;
  const std::string line = read_line(stdout_fd_, std::chrono::seconds(20));
  const std::string prefix = "listening on 127.0.0.1:";
  const auto at = line.find(prefix);
  if (at == std::string::npos) {
    terminate();
    throw std::runtime_error("service did not start; stdout: " + line);
  }
  port_ = static_cast<std::uint16_t>(std::stoi(line.substr(at + prefix.size())));
}

ServiceProcess::~ServiceProcess() {
  if (pid_ > 0) terminate();
}

int ServiceProcess::terminate() {
  request_stop();
  return wait_for_exit();
}

void ServiceProcess::request_stop() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

int ServiceProcess::wait_for_exit() {
  if (stdout_fd_ >= 0) {
    ::close(stdout_fd_);
    stdout_fd_ = -1;
  }
  if (pid_ <= 0) return -1;
  int status = 0;
  // 400 polls 50 ms apart give the child about 20 seconds to exit after SIGTERM before SIGKILL.
  for (int i = 0; i < 400; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return exit_code_of(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

}  // namespace zumbra::testing
