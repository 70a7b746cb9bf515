#include "platform/gtk/gtk_printing.h"

#include <iostream>
#include <string>
#include <utility>

namespace zumbra::platform::gtk {
namespace {

constexpr const char* kJobKey = "zumbra-print-job";

void log_failure(const GError* error) {
  std::cerr << "zumbra: a impressão não foi concluída: "
            << (error != nullptr ? error->message : "motivo desconhecido") << "\n";
}

void apply_defaults(WebKitPrintOperation* operation, const PrintDefaults& defaults,
                    const PrintChoices& choices = {}) {
  const GtkPageOrientation orientation = defaults.orientation == PageOrientation::kPortrait
                                             ? GTK_PAGE_ORIENTATION_PORTRAIT
                                             : GTK_PAGE_ORIENTATION_LANDSCAPE;
  GtkPaperSize* paper = gtk_paper_size_new(defaults.paper.c_str());

  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_paper_size(settings, paper);
  gtk_print_settings_set_orientation(settings, orientation);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, defaults.file_name.c_str());
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  if (!choices.printer.empty()) gtk_print_settings_set_printer(settings, choices.printer.c_str());
  // "Print to File" takes the folder as a local path, not an address.
  if (gchar* folder = g_filename_from_uri(choices.output_folder.c_str(), nullptr, nullptr)) {
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, folder);
    g_free(folder);
  }
  webkit_print_operation_set_print_settings(operation, settings);
  g_object_unref(settings);

  GtkPageSetup* page = gtk_page_setup_new();
  gtk_page_setup_set_paper_size_and_default_margins(page, paper);
  gtk_page_setup_set_orientation(page, orientation);
  webkit_print_operation_set_page_setup(operation, page);
  g_object_unref(page);
  gtk_paper_size_free(paper);
}

// The dialog's parent: the view's top-level window, when it has one.
GtkWindow* window_of(WebKitWebView* view) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
}

// One print from the dialog to its end. It holds a reference to the operation
// while the job runs on after the dialog has closed, and answers `done` once.
struct PrintJob {
  WebKitPrintOperation* operation;
  PrintDone done;
  bool dialog_open = true;
  bool finished = false;
  bool released = false;
  std::string error;

  void end(PrintOutcome::End how) {
    if (done) std::exchange(done, nullptr)(PrintOutcome{how, error});
    if (released) return;
    released = true;
    // May let the operation (and this job with it) go: nothing is touched after.
    g_object_unref(operation);
  }

  void end_after_print() {
    end(error.empty() ? PrintOutcome::End::kPrinted : PrintOutcome::End::kFailed);
  }
};

void on_job_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  log_failure(error);
  static_cast<PrintJob*>(data)->error = error != nullptr ? error->message : "motivo desconhecido";
}

void on_job_finished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  job->finished = true;
  // While the dialog is open its answer decides; after it, this is the end.
  if (!job->dialog_open) job->end_after_print();
}

void on_engine_print_failed(WebKitPrintOperation*, GError* error, gpointer) {
  log_failure(error);
}

gboolean on_engine_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  apply_defaults(operation, print_defaults(title != nullptr ? title : ""));
  g_signal_connect(operation, "failed", G_CALLBACK(on_engine_print_failed), nullptr);
  // The engine then shows its dialog over the view's window.
  return FALSE;
}

// What the user picked, for the next dialog.
PrintChoices choices_made(WebKitPrintOperation* operation) {
  GtkPrintSettings* settings = webkit_print_operation_get_print_settings(operation);
  if (settings == nullptr) return {};
  const char* printer = gtk_print_settings_get_printer(settings);
  const char* file = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  return {printer != nullptr ? printer : "", output_folder_of(file != nullptr ? file : "")};
}

}  // namespace

void run_print_dialog(WebKitWebView* view, const PrintDefaults& defaults, PrintChoices& choices,
                      PrintDone done) {
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  apply_defaults(operation, defaults, choices);
  auto* job = new PrintJob{operation, std::move(done), true, false, false, {}};
  g_object_set_data_full(G_OBJECT(operation), kJobKey, job,
                         [](gpointer data) { delete static_cast<PrintJob*>(data); });
  g_signal_connect(operation, "failed", G_CALLBACK(on_job_failed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(on_job_finished), job);

  // The job's reference; ours (from _new) keeps the job alive through the dialog.
  g_object_ref(operation);
  const WebKitPrintOperationResponse response =
      webkit_print_operation_run_dialog(operation, window_of(view));
  job->dialog_open = false;
  if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    job->end(PrintOutcome::End::kCancelled);
  } else {
    choices = choices_made(operation);
    if (job->finished) job->end_after_print();
  }
  g_object_unref(operation);
}

void handle_engine_prints(WebKitWebView* view) {
  g_signal_connect(view, "print", G_CALLBACK(on_engine_print), nullptr);
}

}  // namespace zumbra::platform::gtk
