#pragma once

#include <string>

namespace zumbra::platform {

// Hands an address to the desktop's default application for its scheme.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns an empty text on success, else the system's reason for failing.
  virtual std::string open(const std::string& url) = 0;
};

}  // namespace zumbra::platform
