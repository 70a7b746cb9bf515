#pragma once

#include <string>
#include <vector>

namespace zumbra::app {

// Each returns the process exit code.
int serve_command(const std::vector<std::string>& flag_args);
int seed_demo_command(const std::vector<std::string>& flag_args);
// Links the stores to their iFood stores (add / remove / list).
int ifood_link_command(const std::vector<std::string>& args);

}  // namespace zumbra::app
