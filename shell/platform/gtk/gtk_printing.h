#pragma once

#include <webkit2/webkit2.h>

#include "platform/printing.h"

namespace zumbra::platform::gtk {

// GTK's print dialog (the printers, and "Print to File" for a PDF) over the
// view's window, modal, starting from `defaults` and the last `choices`, which
// it updates when the user prints. Runs a nested main loop until the dialog
// closes; a failed job is written to the log and reported to `done`.
void run_print_dialog(WebKitWebView* view, const PrintDefaults& defaults, PrintChoices& choices,
                      PrintDone done);

// Prints the engine starts itself (window.print() in a frame the shell's
// script does not reach) get the same choices and logging.
void handle_engine_prints(WebKitWebView* view);

}  // namespace zumbra::platform::gtk
