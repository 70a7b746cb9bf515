#pragma once

#include <memory>

#include "bridge/background_tasks.h"
#include "bridge/command_registry.h"
#include "updater/updater.h"

namespace zumbra::bridge {

// checkUpdate {timeoutMs, headers}, downloadAndInstall {handle, channel,
// timeoutMs} and releaseUpdate {handle}. Network work runs on `tasks`, off the
// main thread; failures reach the page as the updater's own error texts.
void add_updater_commands(CommandRegistry& registry,
                          const std::shared_ptr<updater::Updater>& updater,
                          const std::shared_ptr<BackgroundTasks>& tasks);

}  // namespace zumbra::bridge
