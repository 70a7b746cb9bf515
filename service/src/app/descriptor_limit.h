#pragma once

#include <cstdint>

namespace zumbra::app {

struct DescriptorLimit {
  std::uint64_t soft = 0;
  std::uint64_t hard = 0;
};

// Raises the soft limit on open descriptors to the hard one: every
// connection holds one, and the usual soft default (1024) is low for a busy
// evening. Returns the limits in force afterwards.
DescriptorLimit raise_descriptor_limit();

}  // namespace zumbra::app
