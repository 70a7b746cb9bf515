#include "platform/printing.h"

#include <algorithm>
#include <cctype>

#include "platform/downloads.h"

namespace zumbra::platform {
namespace {

constexpr std::string_view kPdfExtension = ".pdf";

bool ends_with_pdf(std::string_view name) {
  if (name.size() < kPdfExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kPdfExtension.size());
  return std::equal(tail.begin(), tail.end(), kPdfExtension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Whether anything of the title would be left in a file name: blanks, dots
// and control characters alone name nothing.
bool names_something(std::string_view title) {
  return std::any_of(title.begin(), title.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F && c != '.';
  });
}

// The dialog adds the format's extension itself: a title ending in ".pdf"
// would otherwise be offered as "name.pdf.pdf".
std::string print_file_name(std::string_view page_title) {
  if (!names_something(page_title)) return std::string(kFallbackPrintName);
  std::string name = safe_download_name(page_title);
  // Each pass is shorter than the last, and a safe name never starts with a
  // dot, so something is always left in front of the extension.
  while (ends_with_pdf(name)) {
    name = safe_download_name(std::string_view(name).substr(0, name.size() - kPdfExtension.size()));
  }
  return name;
}

}  // namespace

std::string output_folder_of(std::string_view file_uri) {
  constexpr std::string_view kFileScheme = "file://";
  if (!file_uri.starts_with(kFileScheme)) return {};
  const std::size_t slash = file_uri.rfind('/');
  // "file:///x.pdf" is a file in the root folder: "file:///".
  if (slash < kFileScheme.size() || slash + 1 == file_uri.size()) return {};
  return std::string(file_uri.substr(0, std::max(slash, kFileScheme.size() + 1)));
}

PrintDefaults print_defaults(std::string_view page_title) {
  return {"iso_a4", PageOrientation::kPortrait, print_file_name(page_title)};
}

}  // namespace zumbra::platform
