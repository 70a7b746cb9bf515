#pragma once

#include <memory>
#include <string>

#include "bridge/command_registry.h"
#include "platform/url_opener.h"

namespace zumbra::bridge {

// appVersion: the program's version text.
void add_app_info_commands(CommandRegistry& registry, std::string version);

// openUrl {url}: hands the address to the desktop's default handler. Which
// addresses may get here is the permission set's decision, checked before.
void add_url_opener_commands(CommandRegistry& registry,
                             std::shared_ptr<platform::UrlOpener> opener);

}  // namespace zumbra::bridge
