#pragma once

#include <string_view>

namespace zumbra::app {

inline constexpr std::string_view kThreadFailureMessage = "unable to create thread with 8MiB stack";

// Prints the message to standard error and ends the process with a failure code.
[[noreturn]] void fail_fatally(std::string_view message);

}  // namespace zumbra::app
