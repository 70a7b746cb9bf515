#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "updater/semver.h"

namespace zumbra::updater {

inline constexpr const char* kInvalidReleaseText =
    "Could not fetch a valid release JSON from the remote";

// Where and how the installer for this target is published.
struct Download {
  std::string url;
  std::string signature;
};

// A release manifest as the endpoint served it. `download` is resolved later,
// once the release turned out to be newer.
struct Manifest {
  std::string version_text;
  SemVer version;
  std::string notes;
  std::optional<std::string> pub_date;
  nlohmann::json raw;
};

// Target keys looked up in `platforms`: the kind-specific one first.
struct TargetKeys {
  std::string primary;   // e.g. "windows-x86_64-nsis"
  std::string fallback;  // e.g. "windows-x86_64"
};

TargetKeys target_keys(std::string_view os, std::string_view arch, std::string_view kind);

// Nothing when the body is not a valid manifest (the caller reports
// kInvalidReleaseText).
std::optional<Manifest> parse_manifest(std::string_view body);

// The download for this target, or the error text the UI shows.
std::variant<Download, std::string> pick_download(const nlohmann::json& raw,
                                                  const TargetKeys& keys);

// Only a strictly newer release is an update; downgrades are never offered.
bool is_update(const SemVer& running, const SemVer& offered);

}  // namespace zumbra::updater
