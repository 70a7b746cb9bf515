/*
 * Writes the prefixed message to standard error, flushed, then exits with EXIT_FAILURE.
 */
#include "app/fatal.h"

#include <cstdlib>
#include <iostream>

namespace zumbra::app {

void fail_fatally(std::string_view message) {
  std::cerr << "zumbra: " << message << std::endl;
  std::exit(EXIT_FAILURE);
}

}  // namespace zumbra::app
