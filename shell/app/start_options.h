#pragma once

#include <string>
#include <vector>

namespace zumbra::app {

struct StartOptions {
  // Started by a WebDriver client (WebKitWebDriver): see platform::HostOptions.
  bool automation = false;
  // Everything after the program path, exactly as received: a restart passes
  // these on.
  std::vector<std::string> arguments;
};

// The program takes no options of its own; anything it does not know is ignored
// so that a restart can pass the original arguments on unchanged.
StartOptions parse_start_options(int argc, const char* const* argv);

}  // namespace zumbra::app
