#include "app/updater_setup.h"

#include "app/identity.h"

#ifndef ZUMBRA_UPDATER_ENDPOINT
#define ZUMBRA_UPDATER_ENDPOINT ""
#endif
#ifndef ZUMBRA_UPDATER_PUBLIC_KEY
#define ZUMBRA_UPDATER_PUBLIC_KEY ""
#endif
#ifndef ZUMBRA_UPDATER_CA_FILE
#define ZUMBRA_UPDATER_CA_FILE ""
#endif
#ifndef ZUMBRA_INSTALLER_KIND
#define ZUMBRA_INSTALLER_KIND "deb"
#endif

namespace zumbra::app {
namespace {

// This build cannot replace itself: a found update is offered, and installing
// it ends with a clear error, leaving the running program as it is. The page
// matches updater texts to choose its sentence; this one matches none of the
// Windows installer's on purpose, so the user is not told Windows refused.
std::string refuse_installation(const std::vector<std::uint8_t>&, updater::InstallerFormat,
                                const updater::Manifest&) {
  return "Automatic updates are only available in the Windows build: this program stays as it "
         "is.";
}

}  // namespace

std::shared_ptr<updater::Updater> create_updater() {
  updater::UpdaterSettings settings{
      .endpoint = ZUMBRA_UPDATER_ENDPOINT,
      .public_key = ZUMBRA_UPDATER_PUBLIC_KEY,
      .installer_kind = ZUMBRA_INSTALLER_KIND,
      .os = "linux",
      .arch = "x86_64",
      .product_name = kProductName,
      .current_version = kVersion,
      .install_mode = updater::InstallMode::kQuiet,
      .ca_file = ZUMBRA_UPDATER_CA_FILE,
  };
  return std::make_shared<updater::Updater>(std::move(settings), &refuse_installation);
}

}  // namespace zumbra::app
