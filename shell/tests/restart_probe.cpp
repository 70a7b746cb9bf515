// Started by the restart tests through the same function restartApp uses:
// writes what it was started with, as JSON, to the file named by
// ZUMBRA_PROBE_OUT.
#include <dirent.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Open descriptors other than the one reading the folder.
nlohmann::json open_descriptors() {
  nlohmann::json list = nlohmann::json::array();
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return list;
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != own) list.push_back(fd);
  }
  closedir(folder);
  return list;
}

std::string status_field(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name + ":"))
      return line.substr(line.find_first_not_of(" \t", name.size() + 1));
  }
  return {};
}

// Whether the process named by ZUMBRA_PROBE_AFTER_PID still ran when this one started.
bool other_still_running() {
  const char* pid = std::getenv("ZUMBRA_PROBE_AFTER_PID");
  if (pid == nullptr) return false;
  std::ifstream stat(std::string("/proc/") + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  return line.substr(line.rfind(')') + 2, 1) != "Z";
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = std::getenv("ZUMBRA_PROBE_OUT");
  if (out == nullptr) return 2;
  std::array<char, 4096> exe{};
  const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  const bool other_running = other_still_running();
  const auto started_at = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  nlohmann::json report = {
      {"startedAt", started_at},
      {"otherStillRunning", other_running},
      {"executable", std::string(exe.data(), length > 0 ? static_cast<std::size_t>(length) : 0)},
      {"arguments", nlohmann::json::array()},
      {"mark", std::getenv("ZUMBRA_PROBE_MARK") ? std::getenv("ZUMBRA_PROBE_MARK") : ""},
      {"descriptors", open_descriptors()},
      {"blocked", status_field("SigBlk")},
      {"ignored", status_field("SigIgn")},
  };
  for (int i = 1; i < argc; ++i) report["arguments"].push_back(argv[i]);
  // Written whole under another name, then renamed: the test never reads half a file.
  const std::string partial = std::string(out) + ".part";
  std::ofstream(partial) << report.dump();
  return std::rename(partial.c_str(), out) == 0 ? 0 : 1;
}
