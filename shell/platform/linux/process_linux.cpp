#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/linux/proc_entries.h"
#include "platform/process.h"

extern char** environ;

// Between fork and exec the waiting process is a copy of a multithreaded one:
// it only makes system calls (no allocation, no locks) until it becomes the
// program.
namespace zumbra::platform {
namespace {

long now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

void pause_briefly() {
  const timespec step{0, 20'000'000};
  nanosleep(&step, nullptr);
}

// Whether the process behind /proc/<pid>/stat still runs (an ended one waiting
// to be reaped holds nothing any more). Reads into the stack: no allocation.
bool still_running(const char* stat_path) {
  const int file = open(stat_path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::array<char, 1024> text{};
  const ssize_t length = read(file, text.data(), text.size());
  close(file);
  if (length <= 0) return false;
  const auto stat = linux_proc::parse_process_stat({text.data(), static_cast<std::size_t>(length)});
  return !stat || stat->state != 'Z';
}

// Closes descriptors first..last; by hand on kernels without close_range.
void close_between(unsigned first, unsigned last) {
  if (first > last || syscall(SYS_close_range, first, last, 0U) == 0) return;
  for (unsigned fd = first; fd <= last && fd < 65536; ++fd) close(static_cast<int>(fd));
}

bool wait_for_end(const std::vector<const char*>& stat_paths, long deadline_ms) {
  for (;;) {
    bool any = false;
    for (const char* path : stat_paths) any = any || still_running(path);
    if (!any) return true;
    if (now_ms() >= deadline_ms) return false;
    pause_briefly();
  }
}

[[noreturn]] void become_program(const char* executable, char* const* argv, int release,
                                 const std::vector<int>& wait_for,
                                 const std::vector<const char*>& stat_paths, long grace_ms) {
  // Released once every copy of the other end is closed.
  for (char byte = 0;;) {
    const ssize_t got = read(release, &byte, 1);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  if (!wait_for_end(stat_paths, now_ms() + grace_ms)) {
    for (const int pid : wait_for) kill(pid, SIGTERM);
    wait_for_end(stat_paths, now_ms() + grace_ms);
  }
  // A clean start: default signal handling, nothing blocked, only the standard streams.
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaults, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  close_between(3, ~0U);
  execve(executable, argv, environ);
  constexpr char kFailed[] =
      "Não foi possível reiniciar o Zumbra: o programa não pôde ser aberto.\n";
  (void)!write(STDERR_FILENO, kFailed, sizeof kFailed - 1);
  _exit(127);
}

}  // namespace

std::string current_executable(std::string& error) {
  std::array<char, 4096> link{};
  const ssize_t length = readlink("/proc/self/exe", link.data(), link.size() - 1);
  if (length <= 0) {
    error = std::strerror(errno);
    return {};
  }
  return linux_proc::executable_from_link({link.data(), static_cast<std::size_t>(length)});
}

std::vector<int> web_engine_helpers() {
  std::vector<int> helpers;
  const int self = getpid();
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return helpers;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string folder = std::string("/proc/") + entry->d_name;
    std::ifstream stat_file(folder + "/stat");
    std::string line;
    if (!std::getline(stat_file, line)) continue;
    const auto stat = linux_proc::parse_process_stat(line);
    if (!stat || stat->parent != self || stat->state == 'Z') continue;
    // Programs the user opened from here (a browser for a link) are children
    // too, and are left alone.
    std::ifstream cmdline_file(folder + "/cmdline");
    std::vector<std::string> command_line;
    for (std::string argument; std::getline(cmdline_file, argument, '\0');) {
      command_line.push_back(argument);
    }
    if (linux_proc::runs_web_engine_helper(command_line)) helpers.push_back(stat->pid);
  }
  closedir(proc);
  return helpers;
}

DeferredStart start_program_when_released(const ProgramLaunch& launch,
                                          const std::vector<int>& wait_for,
                                          std::chrono::milliseconds grace) {
  if (access(launch.executable.c_str(), X_OK) != 0) return {-1, -1, std::strerror(errno)};
  // Everything the waiting process uses is made before it exists.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(launch.executable.c_str()));
  for (const auto& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> paths;
  paths.reserve(wait_for.size());
  for (const int pid : wait_for) paths.push_back("/proc/" + std::to_string(pid) + "/stat");
  std::vector<const char*> stat_paths;
  stat_paths.reserve(paths.size());
  for (const auto& path : paths) stat_paths.push_back(path.c_str());

  std::array<int, 2> pipe_ends{};
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return {-1, -1, std::strerror(errno)};
  const pid_t pid = fork();
  if (pid < 0) {
    const int failure = errno;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return {-1, -1, std::strerror(failure)};
  }
  if (pid == 0) {
    // Nothing of this process stays open in the waiting one: the web engine's
    // helpers must see this process's connections close when it exits.
    const auto release = static_cast<unsigned>(pipe_ends[0]);
    close_between(3, release - 1);
    close_between(release + 1, ~0U);
    become_program(launch.executable.c_str(), argv.data(), pipe_ends[0], wait_for, stat_paths,
                   static_cast<long>(grace.count()));
  }
  close(pipe_ends[0]);
  return {pid, pipe_ends[1], {}};
}

}  // namespace zumbra::platform
