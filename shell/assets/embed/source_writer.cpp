#include "assets/embed/source_writer.h"

#include <cstdio>

namespace zumbra::assets::embed {
namespace {

constexpr std::size_t kLiteralLineWidth = 96;

// Splits a long literal into adjacent literals, one per line.
std::string wrapped_literal(std::string_view bytes) {
  std::string body = cpp_string_literal_body(bytes);
  std::string out = "\n    \"";
  std::size_t line = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    // Never break inside an escape sequence.
    std::size_t token = body[i] == '\\' ? 4 : 1;
    if (body[i] == '\\' && i + 1 < body.size() && (body[i + 1] == '\\' || body[i + 1] == '"')) {
      token = 2;
    }
    if (line + token > kLiteralLineWidth) {
      out += "\"\n    \"";
      line = 0;
    }
    out.append(body, i, token);
    line += token;
    i += token - 1;
  }
  out += "\"";
  return out;
}

}  // namespace

std::string cpp_string_literal_body(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f && c != '?') {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out;
}

std::string write_asset_source(const std::vector<CompressedFile>& files,
                               const std::vector<ScriptHashEntry>& script_hashes) {
  std::string out =
      "// Generated from the UI build by zumbra-embed-assets. Do not edit.\n"
      "#include \"assets/embedded_ui.h\"\n\n"
      "namespace zumbra::assets {\nnamespace {\n\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += "constexpr char kAsset" + std::to_string(i) +
           "[] =" + wrapped_literal(files[i].compressed) + ";\n\n";
  }
  out += "constexpr EmbeddedAsset kAssets[] = {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string name = "kAsset" + std::to_string(i);
    out += "    {\"" + cpp_string_literal_body(files[i].key) + "\", {" + name + ", sizeof " + name +
           " - 1}, \"" + cpp_string_literal_body(files[i].content_type) + "\"},\n";
  }
  // A zero-length array is not valid C++; an empty UI build gets one inert row
  // that the span below leaves out.
  if (files.empty()) out += "    {\"\", {}, \"\"},\n";
  out += "};\n\nconstexpr ScriptHash kScriptHashes[] = {\n";
  for (const auto& hash : script_hashes) {
    out += "    {\"" + cpp_string_literal_body(hash.key) + "\", \"" +
           cpp_string_literal_body(hash.csp_hash) + "\"},\n";
  }
  if (script_hashes.empty()) out += "    {\"\", \"\"},\n";
  out += "};\n\n}  // namespace\n\n";
  out += "EmbeddedUi embedded_ui() {\n  return {AssetTable(kAssets, " +
         std::to_string(files.size()) + "), std::span<const ScriptHash>(kScriptHashes, " +
         std::to_string(script_hashes.size()) + ")};\n}\n\n}  // namespace zumbra::assets\n";
  return out;
}

}  // namespace zumbra::assets::embed
