#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zumbra::testing {

// One of the address test servers (nominatim_peer.py, viacep_peer.py) on a free loopback port.
// Each takes PORT_FILE LOG_FILE MODE_FILE and logs every request as one JSON line.
class AddressPeer {
 public:
  AddressPeer(const std::filesystem::path& script, std::filesystem::path dir);
  ~AddressPeer();
  AddressPeer(const AddressPeer&) = delete;
  AddressPeer& operator=(const AddressPeer&) = delete;

  // Ends the server: later requests find nobody listening.
  void stop();

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // How the next requests are answered: normal, silent (never), error (503), garbage (not
  // JSON), or whatever else the script knows.
  void set_mode(const std::string& mode) const;
  // Every request received so far, as the script logs it (at least {"path"}).
  std::vector<nlohmann::json> requests() const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace zumbra::testing
