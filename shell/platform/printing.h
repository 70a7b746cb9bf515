#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a page's window.print() does on every platform: the system's print
// dialog opens over the page's window (modal, the page waiting until it
// closes), starting from these choices; a cancel leaves the page as it was,
// and a failure is written to the log, never shown as a crash.
namespace zumbra::platform {

// The file name print-to-file offers when the page has no usable title.
inline constexpr std::string_view kFallbackPrintName = "Zumbra";

enum class PageOrientation { kPortrait, kLandscape };

struct PrintDefaults {
  std::string paper;  // PWG paper name ("iso_a4")
  PageOrientation orientation = PageOrientation::kPortrait;
  // The name print-to-file offers, without the extension the dialog adds
  // for the chosen format.
  std::string file_name;
};

// The app's pages print on A4, upright. A page names the file it would be
// saved as in its title while it prints ("Relatorio Pizzaria 2025-01-31
// Todos"): that name, made safe for a file and without a ".pdf" of its own.
PrintDefaults print_defaults(std::string_view page_title);

// What the user picked in the last print dialog of this run, offered again by
// the next one: the same printer, and for a file the same folder (never the
// same file: each print offers its own name).
struct PrintChoices {
  std::string printer;        // empty: the system's default
  std::string output_folder;  // URI of the folder the last file went to; empty: the system's
};

// The folder of a file address ("file:///home/ana/Documentos/x.pdf" ->
// "file:///home/ana/Documentos"); empty when it names no file in a folder.
std::string output_folder_of(std::string_view file_uri);

// How a print the page asked for ended.
struct PrintOutcome {
  enum class End { kPrinted, kCancelled, kFailed } end = End::kCancelled;
  std::string error;  // the system's reason, when it failed
};

// Called once, on the main thread.
using PrintDone = std::function<void(const PrintOutcome&)>;

}  // namespace zumbra::platform
