#pragma once

#include <string>

#include "platform/printing.h"

namespace zumbra::platform {

class WebView {
 public:
  virtual ~WebView() = default;
  virtual void load_url(const std::string& url) = 0;
  // Runs a script in the current top-level document.
  virtual void evaluate_script(const std::string& script) = 0;
  // Shows the system's print dialog for the current document over the page's
  // window, starting from print_defaults(document_title) (platform/printing.h).
  // `done` runs once the dialog is cancelled or the printing is over.
  // WebKitGTK: WebKitPrintOperation; WebView2: ShowPrintUI.
  virtual void print(const std::string& document_title, PrintDone done) = 0;
};

}  // namespace zumbra::platform
