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

// How a print the page asked for ended.
struct PrintOutcome {
  enum class End { kPrinted, kCancelled, kFailed } end = End::kCancelled;
  std::string error;  // the system's reason, when it failed
};

// Called once, on the main thread.
using PrintDone = std::function<void(const PrintOutcome&)>;

}  // namespace zumbra::platform
