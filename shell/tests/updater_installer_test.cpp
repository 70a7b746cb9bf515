/*
 * Checks the pure functions behind installing an update, each through a table of cases with the
 * case name or input streamed into failure messages. The functions tell the installer format from
 * a download's first bytes, name the temporary folder and file, and build the program and
 * arguments for each mode and format. The tests also cover how the update endpoint is resolved,
 * including filling its placeholders and refusing anything but HTTPS.
 */
#include <gtest/gtest.h>

#include "updater/endpoint.h"
#include "updater/installer_command.h"

namespace zumbra::updater {
namespace {

using Args = std::vector<std::string>;

TEST(UpdaterInstaller, RecognisesTheInstallerByItsFirstBytes) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::optional<InstallerFormat> expected;
  };
  // A format is reported only when its whole leading signature is present. Two bytes 'M','Z' are
  // enough, while the eight-byte signature cut to seven, a reversed pair, one byte, other headers
  // and empty input all give nullopt.
  const Case cases[] = {
      {{'M', 'Z', 0x90, 0}, InstallerFormat::kExecutable},
      {{'M', 'Z'}, InstallerFormat::kExecutable},
      {{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0}, InstallerFormat::kMsi},
      {{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A}, std::nullopt},
      {{'M'}, std::nullopt},
      {{'Z', 'M'}, std::nullopt},
      {{0x7F, 'E', 'L', 'F'}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detect_installer_format(c.bytes), c.expected) << c.bytes.size() << " bytes";
  }
}

TEST(UpdaterInstaller, NamesTheTemporaryFiles) {
  const auto exe = installer_files("Zumbra", "0.2.46", InstallerFormat::kExecutable);
  // The folder name is only a prefix, leaving room for a generated ending. The file extension
  // follows the format.
  EXPECT_EQ(exe.folder_prefix, "Zumbra-0.2.46-updater-");
  EXPECT_EQ(exe.file_name, "Zumbra-0.2.46-installer.exe");
  EXPECT_EQ(installer_files("Zumbra", "0.2.46", InstallerFormat::kMsi).file_name,
            "Zumbra-0.2.46-installer.msi");
}

TEST(UpdaterInstaller, BuildsTheCommandLineForEachModeAndFormat) {
  // The second restart argument contains spaces, which shows how each format keeps one argument
  // whole.
  const Args restart = {"--flag", "valor com espaço"};
  struct Case {
    const char* what;
    InstallRequest request;
    const char* program;
    Args arguments;
  };
  // For executables, quiet puts /S and passive puts /P before /UPDATE, extras come after, and any
  // restart list (even an empty one) adds /R /ARGS and its items. For msi, msiexec runs from
  // System32 under the given root, or bare when the root is empty. Restart arguments are joined by
  // spaces into one quoted LAUNCHAPPARGS value with embedded quotes doubled, e.g. a"b becomes
  // "a""b".
  const Case cases[] = {
      {"quiet exe, restart",
       {InstallerFormat::kExecutable, InstallMode::kQuiet, "C:\\T\\z.exe", restart, {}, "C:\\W"},
       "C:\\T\\z.exe",
       {"/S", "/UPDATE", "/R", "/ARGS", "--flag", "valor com espaço"}},
      {"quiet exe, no restart, extra",
       {InstallerFormat::kExecutable, InstallMode::kQuiet, "z.exe", std::nullopt, {"/X"}, ""},
       "z.exe",
       {"/S", "/UPDATE", "/X"}},
      {"passive exe",
       {InstallerFormat::kExecutable, InstallMode::kPassive, "z.exe", Args{}, {}, ""},
       "z.exe",
       {"/P", "/UPDATE", "/R", "/ARGS"}},
      {"basic exe",
       {InstallerFormat::kExecutable, InstallMode::kBasicUi, "z.exe", std::nullopt, {}, ""},
       "z.exe",
       {"/UPDATE"}},
      {"quiet msi, restart",
       {InstallerFormat::kMsi, InstallMode::kQuiet, "C:\\T\\z.msi", restart, {"A=1"}, "C:\\W"},
       "C:\\W\\System32\\msiexec.exe",
       {"/i", "C:\\T\\z.msi", "/quiet", "/promptrestart", "A=1", "AUTOLAUNCHAPP=True",
        "LAUNCHAPPARGS=\"--flag valor com espaço\""}},
      {"passive msi without system root",
       {InstallerFormat::kMsi, InstallMode::kPassive, "z.msi", std::nullopt, {}, ""},
       "msiexec.exe",
       {"/i", "z.msi", "/passive", "/promptrestart"}},
      {"basic msi, quote in an argument",
       {InstallerFormat::kMsi, InstallMode::kBasicUi, "z.msi", Args{"a\"b"}, {}, ""},
       "msiexec.exe",
       {"/i", "z.msi", "/qb+", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"a\"\"b\""}},
  };
  for (const auto& c : cases) {
    const auto command = install_command(c.request);
    EXPECT_EQ(command.program, c.program) << c.what;
    EXPECT_EQ(command.arguments, c.arguments) << c.what;
  }
  EXPECT_EQ(parse_install_mode("quiet"), InstallMode::kQuiet);
  EXPECT_EQ(parse_install_mode("basicUi"), InstallMode::kBasicUi);
  // Mode names are matched case-sensitively.
  EXPECT_EQ(parse_install_mode("Quiet"), std::nullopt);
}

TEST(UpdaterEndpoint, RefusesPlainHttpAndFillsPlaceholders) {
  // These values fill the target, arch, current_version and bundle_type placeholders, in that
  // order of fields.
  const EndpointValues values{"0.2.45", "windows", "x86_64", "nsis"};
  struct Case {
    const char* endpoint;
    const char* url;  // empty: refused
  };
  // The scheme matches regardless of case, but "https:/" with one slash is refused. Placeholders
  // may be percent-encoded with either hex case, and unknown ones are left as they are.
  const Case cases[] = {
      {"https://api.example/desktop/latest.json", "https://api.example/desktop/latest.json"},
      {"HTTPS://api.example/x", "HTTPS://api.example/x"},
      {"https://h/{{target}}/{{arch}}/{{current_version}}?k={{bundle_type}}",
       "https://h/windows/x86_64/0.2.45?k=nsis"},
      {"https://h/%7B%7Btarget%7D%7D-%7b%7barch%7d%7d", "https://h/windows-x86_64"},
      {"https://h/{{unknown}}", "https://h/{{unknown}}"},
      {"http://api.example/desktop/latest.json", ""},
      {"ftp://api.example/x", ""},
      {"api.example/x", ""},
      {"https:/api.example", ""},
  };
  for (const auto& c : cases) {
    const auto resolved = resolve_endpoint(c.endpoint, values);
    EXPECT_EQ(resolved.url, c.url) << c.endpoint;
    // An empty expected url means refusal, with exactly kInsecureEndpointText as the error;
    // otherwise the error must be empty.
    EXPECT_EQ(resolved.error, *c.url ? "" : kInsecureEndpointText) << c.endpoint;
  }
}

}  // namespace
}  // namespace zumbra::updater
