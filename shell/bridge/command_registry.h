#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zumbra::bridge {

// The end of one operation: a result for the page, or an error text.
struct CommandOutcome {
  bool ok = true;
  nlohmann::json payload;

  static CommandOutcome success(nlohmann::json result = nullptr) {
    return {true, std::move(result)};
  }
  static CommandOutcome failure(std::string message) { return {false, std::move(message)}; }
};

// Called exactly once per request, from any thread.
using CommandDone = std::function<void(CommandOutcome)>;
using CommandHandler = std::function<void(const nlohmann::json& args, CommandDone done)>;

// The operations the shell's services offer to the page, by name.
class CommandRegistry {
 public:
  void add(std::string name, CommandHandler handler);
  const CommandHandler* find(std::string_view name) const;

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace zumbra::bridge
