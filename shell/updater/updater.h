#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "updater/installer_command.h"
#include "updater/manifest.h"

namespace zumbra::updater {

struct UpdaterSettings {
  std::string endpoint;        // HTTPS address of the release manifest
  std::string public_key;      // base64 of the minisign public key file
  std::string installer_kind;  // "nsis", "msi", ...
  std::string os;              // "windows", "linux"
  std::string arch;            // "x86_64"
  std::string product_name;
  std::string current_version;
  InstallMode install_mode = InstallMode::kQuiet;
  std::string ca_file;  // extra trusted authorities (PEM); empty: the system's
};

// Starts the verified installer; empty on success, else the error text.
using InstallerLauncher = std::function<std::string(
    const std::vector<std::uint8_t>& installer, InstallerFormat format, const Manifest& release)>;

struct CheckOutcome {
  std::optional<nlohmann::json> descriptor;  // nothing and no error: no update
  std::string error;
};

// Ordered messages of one download: "Started", "Progress"..., "Finished".
using ProgressSink = std::function<void(const nlohmann::json& message)>;

// Finds, downloads, verifies and installs new versions. Safe to use from
// several threads; each found update is kept under its handle.
class Updater {
 public:
  Updater(UpdaterSettings settings, InstallerLauncher launcher);

  // Both give up soon after `stop` is requested (the program is closing).
  CheckOutcome check(long timeout_ms, const std::map<std::string, std::string>& headers,
                     std::stop_token stop = {});
  std::string download_and_install(std::uint64_t handle, const ProgressSink& progress,
                                   long timeout_ms, std::stop_token stop = {});
  bool release(std::uint64_t handle);

 private:
  struct Found {
    Manifest manifest;
    Download download;
  };
  std::optional<Found> found(std::uint64_t handle);

  UpdaterSettings settings_;
  InstallerLauncher launcher_;
  std::mutex mutex_;
  std::uint64_t next_handle_ = 1;
  std::map<std::uint64_t, Found> updates_;
};

// True for a header name and value that cannot break the request apart.
bool header_allowed(const std::string& name, const std::string& value);

}  // namespace zumbra::updater
