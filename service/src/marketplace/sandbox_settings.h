#pragma once

#include <cstddef>
#include <string>

namespace zumbra::marketplace {

// The sandbox marketplace stands in for iFood in tests and demos, only behind a token of the
// operator's choosing.
struct SandboxSettings {
  std::string token;  // a secret: never logged or shown
};

// The shortest token accepted, so a guessable word cannot open the sandbox.
inline constexpr std::size_t kMinSandboxTokenLength = 16;

}  // namespace zumbra::marketplace
