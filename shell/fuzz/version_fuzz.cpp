// Semantic versions and RFC 3339 dates as the manifest gives them. Input: up
// to three versions separated by newlines; their order must be a real order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "updater/rfc3339.h"
#include "updater/semver.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zumbra::updater;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)is_rfc3339_date_time(input);

  std::vector<SemVer> versions;
  while (versions.size() < 3) {
    const auto end = input.find('\n');
    const auto parsed = parse_semver(input.substr(0, end));
    if (parsed) versions.push_back(*parsed);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  for (const auto& a : versions) {
    require(compare_semver(a, a) == 0);
    for (const auto& b : versions) {
      require(sign(compare_semver(a, b)) == -sign(compare_semver(b, a)));
      for (const auto& c : versions) {
        if (compare_semver(a, b) <= 0 && compare_semver(b, c) <= 0) {
          require(compare_semver(a, c) <= 0);
        }
      }
    }
  }
  return 0;
}
