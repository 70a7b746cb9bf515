#include "bridge/command_registry.h"

#include <stdexcept>

namespace zumbra::bridge {

void CommandRegistry::add(std::string name, CommandHandler handler) {
  auto [it, inserted] = handlers_.emplace(std::move(name), std::move(handler));
  if (!inserted) throw std::logic_error("bridge operation registered twice: " + it->first);
}

const CommandHandler* CommandRegistry::find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace zumbra::bridge
