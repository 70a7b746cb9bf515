/*
 * Validates the JSON release manifest from an update endpoint, and later picks the download for
 * one target from it. parse_manifest checks version, notes, pub_date and the shape of the download
 * data, then keeps the whole JSON in Manifest::raw. pick_download later reads that raw JSON, using
 * either the per-target `platforms` table or the top-level url and signature. is_update uses the
 * semver order to decide whether the offered release counts.
 */
#include "updater/manifest.h"

#include "updater/rfc3339.h"

namespace zumbra::updater {
namespace {

// Returns a pointer only when the key exists and holds a string, so a number or null is treated as
// missing.
const nlohmann::json* text_field(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? &*found : nullptr;
}

// Url is checked before signature, so an object missing both reports the url error.
std::variant<Download, std::string> download_from(const nlohmann::json& object) {
  const auto* url = text_field(object, "url");
  if (url == nullptr) return std::string("the `url` field was not set on the updater response");
  const auto* signature = text_field(object, "signature");
  if (signature == nullptr) {
    return std::string("the `signature` field was not set on the updater response");
  }
  return Download{url->get<std::string>(), signature->get<std::string>()};
}

}  // namespace

// For "windows", "x86_64", "nsis" this gives primary "windows-x86_64-nsis" and fallback
// "windows-x86_64".
TargetKeys target_keys(std::string_view os, std::string_view arch, std::string_view kind) {
  std::string fallback = std::string(os) + "-" + std::string(arch);
  return {fallback + "-" + std::string(kind), fallback};
}

std::optional<Manifest> parse_manifest(std::string_view body) {
  nlohmann::json raw = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!raw.is_object()) return std::nullopt;
  const auto* version_text = text_field(raw, "version");
  if (version_text == nullptr) return std::nullopt;
  auto version = parse_semver(version_text->get<std::string>());
  if (!version) return std::nullopt;

  Manifest manifest;
  manifest.version_text = version_text->get<std::string>();
  manifest.version = std::move(*version);
  // An explicit null counts as absent; any other non-string rejects the whole manifest.
  if (const auto notes = raw.find("notes"); notes != raw.end() && !notes->is_null()) {
    if (!notes->is_string()) return std::nullopt;
    manifest.notes = notes->get<std::string>();
  }
  if (const auto date = raw.find("pub_date"); date != raw.end() && !date->is_null()) {
    if (!date->is_string() || !is_rfc3339_date_time(date->get<std::string>())) {
      return std::nullopt;
    }
    manifest.pub_date = date->get<std::string>();
  }
  // One of the two forms must be there: per-target downloads or one for all.
  const auto platforms = raw.find("platforms");
  if (platforms != raw.end()) {
    if (!platforms->is_object()) return std::nullopt;
    for (const auto& [key, entry] : platforms->items()) {
      if (!entry.is_object()) return std::nullopt;
    }
  } else if (!raw.contains("url") && !raw.contains("signature")) {
    return std::nullopt;
  }
  manifest.raw = std::move(raw);
  return manifest;
}

std::variant<Download, std::string> pick_download(const nlohmann::json& raw,
                                                  const TargetKeys& keys) {
  const auto platforms = raw.find("platforms");
  if (platforms == raw.end() || !platforms->is_object()) return download_from(raw);
  // The first key present decides: if its entry lacks url or signature, that error is returned and
  // the fallback is not tried.
  for (const std::string* key : {&keys.primary, &keys.fallback}) {
    if (const auto entry = platforms->find(*key); entry != platforms->end()) {
      return download_from(*entry);
    }
  }
  return "the platform `" + keys.primary +
         "` was not found in the response `platforms` object. None of the fallback platforms `[\"" +
         keys.fallback + "\"]` were found in the response `platforms` object";
}

bool is_update(const SemVer& running, const SemVer& offered) {
  return compare_semver(offered, running) > 0;
}

}  // namespace zumbra::updater
