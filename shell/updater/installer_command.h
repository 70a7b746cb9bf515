#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zumbra::updater {

enum class InstallerFormat { kExecutable, kMsi };
enum class InstallMode { kQuiet, kPassive, kBasicUi };

inline constexpr const char* kInvalidInstallerText = "invalid updater binary format";

// "MZ" or the compound-file signature; anything else is refused.
std::optional<InstallerFormat> detect_installer_format(std::span<const std::uint8_t> bytes);

// "quiet", "passive" or "basicUi".
std::optional<InstallMode> parse_install_mode(std::string_view text);

struct InstallerFiles {
  std::string folder_prefix;  // temporary folder name prefix
  std::string file_name;
};

InstallerFiles installer_files(std::string_view product, std::string_view version,
                               InstallerFormat format);

struct InstallCommand {
  std::string program;
  std::vector<std::string> arguments;
};

struct InstallRequest {
  InstallerFormat format = InstallerFormat::kExecutable;
  InstallMode mode = InstallMode::kQuiet;
  std::string installer_path;
  // Set when the program must come back after installing: its arguments,
  // without the program path.
  std::optional<std::vector<std::string>> restart_arguments;
  std::vector<std::string> extra_arguments;
  // %SystemRoot%, empty when unknown (msiexec is then found by name).
  std::string system_root;
};

InstallCommand install_command(const InstallRequest& request);

}  // namespace zumbra::updater
