#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::updater {

// A semantic version: MAJOR.MINOR.PATCH, optional pre-release identifiers and
// build metadata (kept, but never part of the order).
struct SemVer {
  unsigned long long major = 0;
  unsigned long long minor = 0;
  unsigned long long patch = 0;
  std::vector<std::string> pre_release;
  std::string build;
};

// Strict parse: no leading zeros in numeric parts, no empty identifiers.
std::optional<SemVer> parse_semver(std::string_view text);

// Negative, zero or positive like strcmp; 1.0.0-alpha < 1.0.0-alpha.1 < 1.0.0.
int compare_semver(const SemVer& a, const SemVer& b);

}  // namespace zumbra::updater
