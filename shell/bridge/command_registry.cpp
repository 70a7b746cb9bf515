/*
 * Keeps plain and streaming operations in two maps keyed by name. Registration throws
 * std::logic_error when a name is repeated, and each lookup returns a pointer into its map, or
 * nullptr when the name is absent.
 */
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

void CommandRegistry::add_streaming(std::string name, StreamingHandler handler) {
  // A name already taken by a plain operation is refused here, before the insert into streaming_
  // is tried.
  if (handlers_.contains(name))
    throw std::logic_error("bridge operation registered twice: " + name);
  auto [it, inserted] = streaming_.emplace(std::move(name), std::move(handler));
  if (!inserted) throw std::logic_error("bridge operation registered twice: " + it->first);
}

const StreamingHandler* CommandRegistry::find_streaming(std::string_view name) const {
  auto it = streaming_.find(name);
  return it == streaming_.end() ? nullptr : &it->second;
}

}  // namespace zumbra::bridge
