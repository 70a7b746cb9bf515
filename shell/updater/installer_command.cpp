/*
 * Detects an installer's format from its leading bytes, names its temporary folder and file, and
 * builds the command that runs it. Executables run directly with slash flags. MSI packages run
 * through msiexec with a mode flag and, when a restart is wanted, properties that relaunch the
 * program with its arguments.
 */
#include "updater/installer_command.h"

#include <algorithm>
#include <array>

namespace zumbra::updater {
namespace {

constexpr std::array<std::uint8_t, 8> kCompoundFile = {0xD0, 0xCF, 0x11, 0xE0,
                                                       0xA1, 0xB1, 0x1A, 0xE1};

// MSI property values are quoted; a quote inside is written twice.
std::string msi_quoted(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const auto& argument : arguments) {
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  std::string quoted = "\"";
  for (const char c : joined) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

std::optional<InstallerFormat> detect_installer_format(std::span<const std::uint8_t> bytes) {
  // "MZ" wins when both could match. The eight-byte table is compared only when at least that many
  // bytes exist.
  if (bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z') return InstallerFormat::kExecutable;
  if (bytes.size() >= kCompoundFile.size() &&
      std::equal(kCompoundFile.begin(), kCompoundFile.end(), bytes.begin())) {
    return InstallerFormat::kMsi;
  }
  return std::nullopt;
}

std::optional<InstallMode> parse_install_mode(std::string_view text) {
  if (text == "quiet") return InstallMode::kQuiet;
  if (text == "passive") return InstallMode::kPassive;
  if (text == "basicUi") return InstallMode::kBasicUi;
  return std::nullopt;
}

InstallerFiles installer_files(std::string_view product, std::string_view version,
                               InstallerFormat format) {
  // For example, "App", "1.2.0" and kMsi give the prefix "App-1.2.0-updater-" and the file
  // "App-1.2.0-installer.msi".
  const std::string stem = std::string(product) + "-" + std::string(version);
  const char* extension = format == InstallerFormat::kMsi ? ".msi" : ".exe";
  return {stem + "-updater-", stem + "-installer" + extension};
}

InstallCommand install_command(const InstallRequest& request) {
  InstallCommand command;
  if (request.format == InstallerFormat::kExecutable) {
    command.program = request.installer_path;
    // kBasicUi adds no mode flag for executables.
    if (request.mode == InstallMode::kQuiet) command.arguments.emplace_back("/S");
    if (request.mode == InstallMode::kPassive) command.arguments.emplace_back("/P");
    // /UPDATE is always passed. Restart arguments follow /R /ARGS, and extra arguments come last.
    command.arguments.emplace_back("/UPDATE");
    if (request.restart_arguments) {
      command.arguments.emplace_back("/R");
      command.arguments.emplace_back("/ARGS");
      append(command.arguments, *request.restart_arguments);
    }
    append(command.arguments, request.extra_arguments);
    return command;
  }
  // With system_root "C:\Windows" the program is "C:\Windows\System32\msiexec.exe"; with an empty
  // system_root it is the bare name.
  command.program = request.system_root.empty() ? std::string("msiexec.exe")
                                                : request.system_root + "\\System32\\msiexec.exe";
  // kBasicUi maps to /qb+.
  const char* mode_flag = request.mode == InstallMode::kQuiet     ? "/quiet"
                          : request.mode == InstallMode::kPassive ? "/passive"
                                                                  : "/qb+";
  command.arguments = {"/i", request.installer_path, mode_flag, "/promptrestart"};
  // Unlike the executable path, extra arguments go before the restart properties here.
  append(command.arguments, request.extra_arguments);
  if (request.restart_arguments) {
    command.arguments.emplace_back("AUTOLAUNCHAPP=True");
    command.arguments.push_back("LAUNCHAPPARGS=" + msi_quoted(*request.restart_arguments));
  }
  return command;
}

}  // namespace zumbra::updater
