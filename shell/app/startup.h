#pragma once

#include "app/app_context.h"
#include "app/start_options.h"
#include "assets/asset_table.h"

namespace zumbra::app {

// The whole life of the process: registers the services, builds the context on
// its worker thread, opens the main window and runs the event loop. Returns the
// process exit code (0 when the window is closed).
int run_shell(const StartOptions& options, const assets::EmbeddedUi& ui,
              const BuildFlavour& flavour);

}  // namespace zumbra::app
