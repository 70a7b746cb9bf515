// The release manifest, as any server (or anyone between it and us) may send it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "updater/manifest.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zumbra::updater;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto manifest = parse_manifest(body);
  if (!manifest) return 0;

  // A manifest taken is one the rest of the check can work with.
  const auto reparsed = parse_semver(manifest->version_text);
  require(reparsed.has_value() && compare_semver(*reparsed, manifest->version) == 0);
  require(manifest->raw.is_object());
  static const SemVer running = *parse_semver("0.2.45");
  (void)is_update(running, manifest->version);
  for (const auto& keys :
       {target_keys("windows", "x86_64", "nsis"), target_keys("linux", "x86_64", "deb")}) {
    const auto picked = pick_download(manifest->raw, keys);
    if (const auto* error = std::get_if<std::string>(&picked)) require(!error->empty());
  }
  return 0;
}
