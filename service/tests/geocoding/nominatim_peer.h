#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zumbra::testing {

// The Nominatim-compatible test server (nominatim_peer.py) on a free loopback port.
class NominatimPeer {
 public:
  explicit NominatimPeer(std::filesystem::path dir);
  ~NominatimPeer();
  NominatimPeer(const NominatimPeer&) = delete;
  NominatimPeer& operator=(const NominatimPeer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // How the next requests are answered: normal, silent (never), error (503) or garbage (not
  // JSON).
  void set_mode(const std::string& mode) const;
  // Every request received so far: {"path", "params" (decoded), "userAgent"}.
  std::vector<nlohmann::json> requests() const;

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace zumbra::testing
