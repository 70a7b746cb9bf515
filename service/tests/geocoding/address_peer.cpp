/*
 * Runs one of the Python address test servers as a child process and waits until it writes its
 * port to a file. It stops the server with SIGTERM, then reaps it. The mode is changed by writing
 * a temporary file and renaming it over the mode file. Received requests are read back from the
 * script's log, one JSON object per line.
 */
#include "geocoding/address_peer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace zumbra::testing {

AddressPeer::AddressPeer(const std::filesystem::path& script, std::filesystem::path dir)
    : dir_(std::move(dir)) {
  const auto port_file = dir_ / "peer.port";
  const auto log_file = dir_ / "peer.log";
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Debian's interpreter: the script needs nothing beyond the standard library.
    execl("/usr/bin/python3", "python3", script.c_str(), port_file.c_str(), log_file.c_str(),
          (dir_ / "peer.mode").c_str(), static_cast<char*>(nullptr));
    // If execl fails, the child exits at once instead of going on to run the test's code.
    _exit(127);
  }
  // Polls up to 200 times with 50 ms pauses, about 10 s in all, until the port file holds a
  // readable number.
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(port_file);
    if (in >> port_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("the address test server did not start: " + script.string());
}

AddressPeer::~AddressPeer() {
  stop();
}

void AddressPeer::stop() {
  // A pid of zero or below means the server never started or was already stopped, so calling stop
  // again, or from the destructor, does nothing.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child, so no zombie process is left behind.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void AddressPeer::set_mode(const std::string& mode) const {
  std::ofstream(dir_ / "peer.mode.tmp") << mode;
  // The rename replaces peer.mode in one step, so the script never reads a half-written mode.
  std::filesystem::rename(dir_ / "peer.mode.tmp", dir_ / "peer.mode");
}

std::vector<nlohmann::json> AddressPeer::requests() const {
  std::vector<nlohmann::json> out;
  std::ifstream in(dir_ / "peer.log");
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

}  // namespace zumbra::testing
