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

// Evaluates a script in the page that made the request; any thread.
using PageScript = std::function<void(std::string script)>;
// An operation that also sends messages to the page while it runs.
using StreamingHandler =
    std::function<void(const nlohmann::json& args, PageScript to_page, CommandDone done)>;

// The operations the shell's services offer to the page, by name.
class CommandRegistry {
 public:
  void add(std::string name, CommandHandler handler);
  const CommandHandler* find(std::string_view name) const;
  void add_streaming(std::string name, StreamingHandler handler);
  const StreamingHandler* find_streaming(std::string_view name) const;

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
  std::map<std::string, StreamingHandler, std::less<>> streaming_;
};

}  // namespace zumbra::bridge
