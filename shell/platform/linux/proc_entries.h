#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::platform::linux_proc {

// What /proc/<pid>/stat says about a process.
struct ProcessStat {
  int pid = 0;
  char state = '?';  // 'Z': ended, waiting to be reaped
  int parent = 0;
};

// Parses "pid (name) state ppid ..."; the name may hold spaces and parentheses.
std::optional<ProcessStat> parse_process_stat(std::string_view line);

// The executable named by the /proc/self/exe link text. A replaced file shows
// as "<path> (deleted)": the program at that path now is the one to start.
std::string executable_from_link(std::string_view link);

// Whether a command line (/proc/<pid>/cmdline split at its NULs) runs one of
// WebKitGTK's helper programs (WebKitNetworkProcess, WebKitWebProcess, ...),
// itself or through its sandbox.
bool runs_web_engine_helper(const std::vector<std::string>& command_line);

}  // namespace zumbra::platform::linux_proc
