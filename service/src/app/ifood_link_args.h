#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zumbra::app {

enum class LinkAction { kAdd, kRemove, kList };

// `zumbra-service ifood-link add|remove|list …`: the command's own options, and every other
// option left for the settings (database, marketplace, iFood credentials).
struct IfoodLinkArgs {
  LinkAction action = LinkAction::kList;
  std::string store_id;             // list: empty lists every store
  std::string merchant_id;          // add and remove only
  std::optional<std::string> name;  // add only; nothing: the store's own name
  std::vector<std::string> setting_args;
};

// Throws ConfigError (exit code 2) naming what is wrong.
IfoodLinkArgs parse_ifood_link_args(const std::vector<std::string>& args);

std::string ifood_link_usage();

}  // namespace zumbra::app
