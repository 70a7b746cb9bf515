#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zumbra::platform {

// The program as it was started, to start it again (restartApp).
struct ProgramLaunch {
  std::string executable;
  std::vector<std::string> arguments;  // without the program path, exactly as received
};

// A program waiting to start (see start_program_when_released).
struct DeferredStart {
  int pid = -1;       // the waiting process, which becomes the program; -1 when none
  int release = -1;   // closing it (in every process holding it) lets the program start
  std::string error;  // the system's reason when there is no waiting process
};

// The running program's executable file (Linux: /proc/self/exe), or empty with
// `error` set. After an update replaced the file, the path of the new one.
std::string current_executable(std::string& error);

// The web engine's helper processes this one started that still run (its
// network and web processes, directly or inside their sandbox).
std::vector<int> web_engine_helpers();

// Starts `launch.executable` with exactly `launch.arguments`, this process's
// environment, its standard streams and nothing else open, and default signal
// handling, but only once `release` is closed (this process's copy closes when
// it exits) and every process in `wait_for` has ended. One still running
// `grace` after the release is asked to end, and waited for as long again.
DeferredStart start_program_when_released(const ProgramLaunch& launch,
                                          const std::vector<int>& wait_for,
                                          std::chrono::milliseconds grace);

}  // namespace zumbra::platform
