#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zumbra::assets::embed {

struct DistFile {
  std::string key;  // "/assets/index-abc.js"
  std::filesystem::path path;
};

// Every regular file under the UI build folder, keyed by its path relative to
// the folder with a leading "/", in key order so the output is reproducible.
std::vector<DistFile> scan_dist(const std::filesystem::path& dist);

}  // namespace zumbra::assets::embed
