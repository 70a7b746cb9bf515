#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Files the app's pages save (a photo, a report): the rules every platform's
// host applies to its web engine's downloads.
namespace zumbra::platform {

// The name used when nothing usable is left of the one the page suggested.
inline constexpr std::string_view kFallbackDownloadName = "arquivo";

// Whether a download may be saved: only what the app's own pages made
// themselves (`<a download>` on a blob: address of a trusted origin, such as
// "blob:app://main/<uuid>", or on a data: address), started from a page whose
// origin, as the web engine computed it ("app://main"), is trusted.
bool download_accepted(std::string_view uri, std::string_view page_origin,
                       const std::vector<std::string>& trusted_origins);

// A file name made safe to create in the downloads folder: no path separators,
// no control characters, no leading dots or spaces, no trailing dots or spaces,
// and short enough for " (N)" to fit within the file system's name limit.
std::string safe_download_name(std::string_view suggested);

// `folder`/`name`, or "name (1).ext", "name (2).ext"... when `taken` says a
// name is in use: an existing file is never overwritten. Empty when every
// candidate up to a limit is taken.
std::string unique_download_path(const std::string& folder, const std::string& name,
                                 const std::function<bool(const std::string& path)>& taken);

}  // namespace zumbra::platform
