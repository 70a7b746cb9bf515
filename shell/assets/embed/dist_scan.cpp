/*
 * Walks the UI build folder recursively and lists each regular file under a key made of "/" plus
 * its forward-slash relative path. The list is then sorted, so the directory iteration order never
 * changes the result.
 */
#include "assets/embed/dist_scan.h"

#include <algorithm>

namespace zumbra::assets::embed {

std::vector<DistFile> scan_dist(const std::filesystem::path& dist) {
  std::vector<DistFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = entry.path().lexically_relative(dist).generic_string();
    files.push_back({"/" + relative, entry.path()});
  }
  std::sort(files.begin(), files.end(),
            [](const DistFile& a, const DistFile& b) { return a.key < b.key; });
  return files;
}

}  // namespace zumbra::assets::embed
