#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zumbra::assets::embed {

struct CompressedFile {
  std::string key;
  std::string compressed;
  std::string content_type;
};

struct ScriptHashEntry {
  std::string key;
  std::string csp_hash;
};

// Escapes bytes as the body of a C++ narrow string literal; octal escapes are
// always three digits so a following digit is never swallowed.
std::string cpp_string_literal_body(std::string_view bytes);

// The generated translation unit defining zumbra::assets::embedded_ui().
std::string write_asset_source(const std::vector<CompressedFile>& files,
                               const std::vector<ScriptHashEntry>& script_hashes);

}  // namespace zumbra::assets::embed
