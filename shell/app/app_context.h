#pragma once

#include <string>

#include "assets/asset_table.h"
#include "bridge/permission_set.h"
#include "platform/window.h"

namespace zumbra::app {

struct BuildFlavour {
  // Loads the UI from the development server and enables developer tools.
  bool dev_build = false;
};

// Everything the shell runs with, fixed before the window exists.
struct AppContext {
  std::string product_name;
  std::string version;
  std::string app_id;
  platform::WindowOptions main_window;
  std::string start_url;
  bool developer_tools = false;
  bridge::PermissionSet permissions;
  assets::EmbeddedUi ui;
};

AppContext build_app_context(const assets::EmbeddedUi& ui, const BuildFlavour& flavour);

}  // namespace zumbra::app
