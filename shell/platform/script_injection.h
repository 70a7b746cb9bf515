#pragma once

#include <string>
#include <vector>

namespace zumbra::platform {

// A script run at document start, before the page's own scripts, in the top
// frame of pages whose origin is one of `origins`.
struct InjectedScript {
  std::string source;
  std::vector<std::string> origins;  // "app://main", "http://localhost:1420"
};

class ScriptInjection {
 public:
  virtual ~ScriptInjection() = default;
  // Applies to every web view created afterwards.
  virtual void inject_at_document_start(InjectedScript script) = 0;
};

}  // namespace zumbra::platform
