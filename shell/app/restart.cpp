#include "app/restart.h"

#include <cstdlib>
#include <iostream>

#include "platform/process.h"

namespace zumbra::app {
namespace {

// The web engine's helpers write the web storage out and end when this process
// exits; one that hangs is asked to end after this long.
constexpr std::chrono::milliseconds kHelperGrace{10'000};

}  // namespace

void RestartRequest::request() {
  requested_ = true;
  if (end_loop_) end_loop_();
}

int start_again(const std::vector<std::string>& arguments) {
  std::string error;
  const std::string executable = platform::current_executable(error);
  if (executable.empty()) {
    std::cerr << "Não foi possível reiniciar o Zumbra: " << error << std::endl;
    return EXIT_FAILURE;
  }
  // The new program waits for this process to exit (which releases it) and for
  // the web engine's helpers to end: it never opens the web storage while they
  // still hold it.
  const platform::DeferredStart pending = platform::start_program_when_released(
      {executable, arguments}, platform::web_engine_helpers(), kHelperGrace);
  if (pending.pid <= 0) {
    std::cerr << "Não foi possível reiniciar o Zumbra: " << pending.error << std::endl;
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace zumbra::app
