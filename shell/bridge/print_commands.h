#pragma once

#include <functional>

#include "bridge/command_registry.h"
#include "platform/printing.h"
#include "platform/web_view.h"

namespace zumbra::bridge {

// The page of the window the bridge is granted to, or nullptr once it is gone.
using PageFinder = std::function<platform::WebView*()>;

// What the page hears when a print ends: "printed" or "cancelled", or an
// error text with the system's reason.
CommandOutcome print_outcome(const platform::PrintOutcome& outcome);

// "printPage" `{title}`: the system's print dialog for the page
// (window.print()); the title it had when it asked names the offered file.
void add_print_commands(CommandRegistry& registry, PageFinder find_page);

}  // namespace zumbra::bridge
