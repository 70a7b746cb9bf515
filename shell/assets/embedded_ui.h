#pragma once

#include "assets/asset_table.h"

namespace zumbra::assets {

// Defined by the generated source of each executable: every executable links
// the shell code once and picks its own UI build here.
EmbeddedUi embedded_ui();

}  // namespace zumbra::assets
