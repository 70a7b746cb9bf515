#pragma once

#include <string>
#include <vector>

#include "app/settings.h"

namespace zumbra::app {

// Reads the environment and the config file, then applies the flags.
Settings load_settings(const std::vector<std::string>& flag_args);

}  // namespace zumbra::app
