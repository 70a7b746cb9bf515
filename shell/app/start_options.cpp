/*
 * Keeps every argument after the program path in order and sets automation when any equals exactly
 * --automation; the rest are kept unread.
 */
#include "app/start_options.h"

#include <string_view>

namespace zumbra::app {

StartOptions parse_start_options(int argc, const char* const* argv) {
  StartOptions options;
  for (int i = 1; i < argc; ++i) {
    options.arguments.emplace_back(argv[i]);
    if (std::string_view(argv[i]) == "--automation") options.automation = true;
  }
  return options;
}

}  // namespace zumbra::app
