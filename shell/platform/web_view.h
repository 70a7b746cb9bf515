#pragma once

#include <string>

namespace zumbra::platform {

class WebView {
 public:
  virtual ~WebView() = default;
  virtual void load_url(const std::string& url) = 0;
  // Runs a script in the current top-level document.
  virtual void evaluate_script(const std::string& script) = 0;
};

}  // namespace zumbra::platform
