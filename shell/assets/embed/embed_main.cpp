// Build-time tool: compresses every file of the UI build into generated C++.
//   zumbra-embed-assets --dist DIR --out FILE.cpp [--allow-empty]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "assets/content_type.h"
#include "assets/embed/brotli_encode.h"
#include "assets/embed/csp_hash.h"
#include "assets/embed/dist_scan.h"
#include "assets/embed/source_writer.h"

namespace {

namespace embed = zumbra::assets::embed;

// Command-line settings; parse_options succeeds only when both dist and out are set.
struct Options {
  std::filesystem::path dist;
  std::filesystem::path out;
  bool allow_empty = false;
};

// Any unknown flag, or a --dist or --out given last with no value, makes the whole parse fail; a
// repeated flag keeps its last value.
bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--dist" && i + 1 < argc) {
      options.dist = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else if (arg == "--allow-empty") {
      options.allow_empty = true;
    } else {
      return false;
    }
  }
  return !options.dist.empty() && !options.out.empty();
}

// Reads the file byte for byte; only a bad stream state counts as failure, since reaching end of
// file sets other flags.
bool read_file(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes next to the target and renames, so an interrupted build never leaves
// a half-written source behind.
bool write_file_atomically(const std::filesystem::path& path, const std::string& text) {
  // The temporary file is the target name plus ".tmp", for example "ui.cpp.tmp", in the same
  // folder as the target.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::cerr << "uso: zumbra-embed-assets --dist PASTA --out ARQUIVO.cpp [--allow-empty]\n";
    return 2;
  }

  std::vector<embed::DistFile> files;
  std::error_code error;
  // The error_code overload does not throw, so a missing or unreadable dist folder leaves the list
  // empty, and --allow-empty can still produce a source.
  if (std::filesystem::is_directory(options.dist, error)) files = embed::scan_dist(options.dist);
  bool has_index = false;
  for (const auto& file : files) has_index = has_index || file.key == "/index.html";
  // Without "/index.html", find_asset has no fallback and can return nullptr, so the build stops
  // unless an empty UI is explicitly allowed.
  if (!has_index && !options.allow_empty) {
    std::cerr << "zumbra-embed-assets: " << options.dist.string()
              << " não tem index.html; rode `make build` (a interface é compilada antes).\n";
    return 1;
  }

  std::vector<embed::CompressedFile> compressed;
  std::vector<embed::ScriptHashEntry> script_hashes;
  for (const auto& file : files) {
    std::string bytes;
    if (!read_file(file.path, bytes)) {
      std::cerr << "zumbra-embed-assets: não foi possível ler " << file.path.string() << "\n";
      return 1;
    }
    auto packed = embed::brotli_compress(bytes);
    if (!packed) {
      std::cerr << "zumbra-embed-assets: falha ao comprimir " << file.path.string() << "\n";
      return 1;
    }
    std::string content_type(zumbra::assets::content_type_for(file.key));
    // Only files typed as JavaScript by their extension (.js, .mjs) get a hash, and the hash is
    // computed over the uncompressed bytes.
    if (content_type == "text/javascript") {
      script_hashes.push_back({file.key, embed::csp_sha256(bytes)});
    }
    compressed.push_back({file.key, std::move(*packed), std::move(content_type)});
  }

  // The generated source is only written after every file has been read and compressed, so one
  // failure leaves the previous output untouched.
  if (!write_file_atomically(options.out, embed::write_asset_source(compressed, script_hashes))) {
    std::cerr << "zumbra-embed-assets: não foi possível gravar " << options.out.string() << "\n";
    return 1;
  }
  return 0;
}
