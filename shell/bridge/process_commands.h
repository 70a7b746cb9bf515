#pragma once

#include <functional>

#include "bridge/command_registry.h"

namespace zumbra::bridge {

// restartApp: answers the page, then `restart` ends this process's window and
// starts the program again with the same arguments.
void add_process_commands(CommandRegistry& registry, std::function<void()> restart);

}  // namespace zumbra::bridge
